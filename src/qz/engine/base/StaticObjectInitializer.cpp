#include "qz/engine/base/StaticObjectInitializer.h"

#include "qz/container/BitSetTypeManager.h"
#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/LuaBindWrapper.h"
#include "qz/engine/base/LuaPropertyType.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/IObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/gui/WidgetPointer.h"
#include "qz/script/LuaBitSetTimeTypes.h"
#include "qz/script/LuaContainer.h"
#include "qz/script/LuaMathUtil.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"

#include <lua.hpp>

namespace qz::engine::base {

StaticObjectInitializer* StaticObjectInitializer::getInstance()
{
    // Function-level, so that the first static initialiser of any source file finds it made.
    static StaticObjectInitializer instance;
    return &instance;
}

bool StaticObjectInitializer::addLuaRegistration(LuaRegistrationFunction function,
                                                 objectbase::ObjectClass* objectClass)
{
    m_luaRegistrations.pushBack(LuaRegistration{function, objectClass});
    return true;
}

bool StaticObjectInitializer::addFactory(FactoryCreateFunction create, const char* environmentPointerName,
                                         std::int32_t kind, objectbase::ObjectClass* objectClass)
{
    m_factories.pushBack(FactoryEntry{create, environmentPointerName, kind, objectClass});
    objectClass->markHasFactory();
    return true;
}

bool StaticObjectInitializer::addTypeRegistration(TypeRegistrationFunction function,
                                                  objectbase::ObjectClass* objectClass)
{
    m_typeRegistrations.pushBack(TypeRegistration{function, objectClass});
    return true;
}

void StaticObjectInitializer::registerAllToLua(qz::script::LuaState* state)
{
    if (state != nullptr)
    {
        // VALUE TYPES: the engine's value classes, math functions, widget-pointer
        // forwarding, direction constants, UH_NONE/GUID_NONE and the property types are
        // registered here, in that order, before any class.
        lua_State* L = state->getLuaState();
        qz::script::registerVC2ToLua(L);
        qz::script::registerVC3ToLua(L);
        qz::script::registerVC4ToLua(L);
        qz::script::registerQUATToLua(L);
        qz::script::registerUHToLua(L);
        qz::script::registerGUIDToLua(L);
        qz::script::registerCOLToLua(L);
        qz::script::LuaContainer::registerToLua(L);
        qz::script::registerClassIdToLua(L);
        qz::script::registerObjectClassToLua(L);
        qz::script::registerStateContextHandleToLua(L);
        qz::script::registerGlobalContextHandleToLua(L);
        qz::script::registerBitSetToLua(L);
        qz::script::registerTimeToLua(L);
        LuaBindWrapper::registerToLua(L);
        qz::script::registerObjectManagerToLua(L);
        gui::WidgetPointer::registerToLua(L);
        qz::script::registerMathUtilFunctions(L);
        gui::WidgetPointer::registerForwardingToLua(L);
        qz::script::registerVectorConstants(L);
        qz::script::registerGameDirections(L);
        qz::script::registerHandleConstants(L);
        registerPropertyArrayClasses(L);
        EnumType<LuaPropertyType>::registerToLua(L);
        // Start-up scripts name the type both ways: LuaPropertyType(4) and
        // engine.LuaPropertyType.
        EnumType<LuaPropertyType>::getInfo().getScriptClass().pushClassTable(L);
        lua_setglobal(L, "LuaPropertyType");
    }
    for (const LuaRegistration& registration : m_luaRegistrations)
        registration.function(state);
    // BIT SET TYPES: the bit-set type manager is frozen here, after the last class.
    qz::container::BitSetTypeManager::getInstance()->freeze();
}

void StaticObjectInitializer::createFactories(EnvContext& context, objectbase::ObjectManager& manager,
                                              const handle::LevelOfKindTable& kindToLevel, int level)
{
    for (const FactoryEntry& entry : m_factories)
    {
        if (entry.kind < 0 || entry.kind >= static_cast<std::int32_t>(kindToLevel.size()) ||
            kindToLevel[static_cast<std::size_t>(entry.kind)] != level)
            continue;
        if (entry.environmentPointerName == nullptr)
        {
            manager.adoptFactory(entry.create(nullptr));
            continue;
        }
        const EnvContext::Entry* named = nullptr;
        const std::uint32_t count = context.getNumEnvPointers();
        for (std::uint32_t i = 0; i < count && named == nullptr; ++i)
        {
            const EnvContext::Entry* visible = context.getEnvPointerEntry(i);
            if (visible != nullptr && visible->name.equalsText(entry.environmentPointerName))
                named = visible;
        }
        if (named == nullptr)
            continue;
        objectbase::IObjectFactory* factory = entry.create(named->object);
        if (factory != nullptr && !factory->isContextIndependent())
        {
            // The factory made from the pointer's object only serves to make the one bound
            // to this context.
            objectbase::IObjectFactory* bound = factory->createForContext(&context);
            if (bound != factory)
                delete factory;
            factory = bound;
        }
        manager.adoptFactory(factory);
    }
}

void StaticObjectInitializer::createStaticTypes(typebase::TypeManager& typeManager)
{
    constexpr std::uint32_t componentBaseId = objectbase::makeClassId("Comp");
    for (const TypeRegistration& registration : m_typeRegistrations)
    {
        if (registration.objectClass->isOfClassId(componentBaseId))
            registration.function(typeManager);
    }
    for (const TypeRegistration& registration : m_typeRegistrations)
    {
        if (!registration.objectClass->isOfClassId(componentBaseId))
            registration.function(typeManager);
    }
}

} // namespace qz::engine::base
