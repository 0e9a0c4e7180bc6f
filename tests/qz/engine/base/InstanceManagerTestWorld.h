#pragma once

#include "qz/engine/base/InstanceManager.h"

#include "typebase/TypeManagerTestWorld.h"

namespace qz::engine::base::test {

/// A scene with types: the type manager's world, a started scene root instance and the
/// scene's instance manager, published to the instances.
class InstanceManagerTestWorld : public TypeManagerTestWorld
{
public:
    InstanceManagerTestWorld()
    {
        world.env->instanceManager = &instances;
        sceneRoot->start();
    }
    ~InstanceManagerTestWorld() { world.env->instanceManager = nullptr; }

    /// A type of class T's instances (its static type made on first need), with the
    /// component types listed.
    template <typename T>
    typebase::TypeBase* typeOf(const char* name, std::initializer_list<typebase::TypeBase*> components = {})
    {
        typebase::TypeBase* base = manager.createStaticType(T::getStaticObjectClass(), false);
        typebase::TypeBase* type = manager.inheritNewType(qz::string::DynamicString(name), base, false);
        for (typebase::TypeBase* component : components)
            type->addComponentType(component->getUnifiedHandle());
        return type;
    }
    template <typename T>
    typebase::TypeBase* staticTypeOf()
    {
        return manager.createStaticType(T::getStaticObjectClass(), false);
    }

    InstanceBase* sceneRoot = world.make<TestNamedInstance>();
    InstanceManager instances{nullptr, &world.manager, &world.generator, sceneRoot};
};

} // namespace qz::engine::base::test
