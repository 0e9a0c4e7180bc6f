#pragma once

#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/IObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectAllocation.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace qz::engine::base::objectbase {

/// The factory of one reflected class C, bound to the object of the environment pointer
/// its objects are built with (Env; void for a class built without one). Objects live in
/// one block with their property flag words (ObjectAllocation) and are built with
/// C(Env*), or C() for Env void; a class that has initialize() has it run right after.
template <typename C, typename Env = void>
class ObjectFactory final : public IObjectFactory
{
public:
    /// environmentPointerName is the registered name of the pointer environment came
    /// from (a static text, or null); a context-independent factory is used as it is in
    /// every context.
    ObjectFactory(Env* environment, const char* environmentPointerName, bool contextIndependent)
        : m_environment(environment), m_environmentPointerName(environmentPointerName),
          m_contextIndependent(contextIndependent)
    {
    }

    bool isContextIndependent() const override { return m_contextIndependent; }

    IObjectFactory* createForContext(const EnvContext* context) const override
    {
        if (m_contextIndependent)
            return nullptr;
        void* environment = nullptr;
        if (m_environmentPointerName != nullptr)
        {
            environment = findEnvPointer(context, m_environmentPointerName);
            if (environment == nullptr)
                return nullptr;
        }
        return new ObjectFactory(static_cast<Env*>(environment), m_environmentPointerName, false);
    }

    IObject* create() override
    {
        ObjectClass& objectClass = *C::getStaticObjectClass();
        void* block = allocateObjectBlock(objectClass, sizeof(C));
        if (block == nullptr)
            return nullptr;
        C* object = nullptr;
        try
        {
            if constexpr (std::is_void_v<Env>)
                object = new (block) C();
            else
                object = new (block) C(m_environment);
        }
        catch (...)
        {
            releaseObjectBlock(objectClass, sizeof(C), block);
            return nullptr;
        }
        if constexpr (requires(C& c) { c.initialize(); })
            object->initialize();
        return object;
    }

    void destroy(IObject* object) override
    {
        // Only objects of this class came from this block layout; anything else is left
        // alone rather than released with the wrong size.
        C* typed = dynamic_cast<C*>(object);
        if (typed == nullptr)
            return;
        void* block = dynamic_cast<void*>(typed);
        typed->~C();
        releaseObjectBlock(*C::getStaticObjectClass(), sizeof(C), block);
    }

    std::uint32_t getKind() const override
    {
        return static_cast<std::uint32_t>(C::getStaticObjectClass()->getKind());
    }
    std::uint32_t getClassId() const override { return C::getStaticObjectClass()->getClassId(); }

    Env* getEnvironment() const { return m_environment; }

private:
    Env* m_environment;
    const char* m_environmentPointerName;
    bool m_contextIndependent;
};

} // namespace qz::engine::base::objectbase

/// The factory entry of a class reflected with QZ_REFLECT, written after that block in the
/// class's .cpp so that the entry follows the class's Lua registration:
///
///     QZ_FACTORY(Door, qz::gameplay::SceneEnv, "qz::gameplay::SceneEnvPointer", 3);
///
/// Env is the type of the object registered under the environment pointer name (void and
/// nullptr for a class built without one); factoryKind is 1 for objects made once for the
/// application (their factories serve every context as made), 2 per state, 3 per scene.
#define QZ_FACTORY(Class, Env, environmentPointerName, factoryKind)                                            \
    static ::qz::engine::base::objectbase::IObjectFactory* qzCreateFactory_##Class(void* environment)          \
    {                                                                                                          \
        return new ::qz::engine::base::objectbase::ObjectFactory<Class, Env>(                                  \
            static_cast<Env*>(environment), environmentPointerName, (factoryKind) == 1);                       \
    }                                                                                                          \
    [[maybe_unused]] static const bool qzFactoryRegistration_##Class =                                         \
        ::qz::engine::base::StaticObjectInitializer::getInstance()->addFactory(                                \
            &qzCreateFactory_##Class, environmentPointerName, factoryKind, Class::getStaticObjectClass())
