#pragma once

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"

#include "../InstanceTestWorld.h"

namespace qz::engine::base::test {

/// An instance test world with a type root and a type manager in its state, the manager
/// published to the types and instances; with staticTypes, the classes' static types made.
class TypeManagerTestWorld
{
public:
    explicit TypeManagerTestWorld(bool staticTypes = true)
    {
        world.typeEnv->typeManager = &manager;
        world.env->typeManager = &manager;
        if (staticTypes)
            StaticObjectInitializer::getInstance()->createStaticTypes(manager);
    }
    ~TypeManagerTestWorld()
    {
        manager.deleteAllTypes();
        manager.deleteDummyTypes();
        world.typeEnv->typeManager = nullptr;
        world.env->typeManager = nullptr;
    }

    static typebase::TypeRoot* makeRoot(InstanceTestWorld& world)
    {
        world.addTypeFactory<typebase::TypeRoot>();
        return dynamic_cast<typebase::TypeRoot*>(
            world.stateManager.createObject(typebase::TypeRoot::getStaticObjectClass()->getClassId()));
    }

    InstanceTestWorld world;
    typebase::TypeRoot* root = makeRoot(world);
    typebase::TypeManager manager{nullptr, root, &world.stateManager, &world.generator};
};

} // namespace qz::engine::base::test
