#pragma once

#include "qz/engine/type/AbstractFontType.h"
#include "qz/engine/type/AbstractGameMaterialType.h"
#include "qz/engine/type/AbstractNavigationMeshType.h"
#include "qz/engine/type/AbstractParticleEffectCollectionType.h"
#include "qz/engine/type/AbstractParticleEffectType.h"
#include "qz/engine/type/AbstractPhysicsMaterialType.h"
#include "qz/engine/type/TypeClassFrame.h"
#include "qz/script/LuaState.h"

#include "../base/objectbase/ReflectTestClasses.h"
#include "../base/typebase/TypeManagerTestWorld.h"

#include <lua.hpp>

namespace qz::engine::type::test {

/// A fresh type manager (no static types yet) whose object manager can make every type
/// class of the folder, and the registered Lua state.
class TypeClassTestWorld
{
public:
    TypeClassTestWorld()
    {
        base::test::InstanceTestWorld& objects = types.world;
        objects.addTypeFactory<AbstractNavigationMeshType>();
        objects.addTypeFactory<AbstractFontType>();
        objects.addTypeFactory<AbstractMaterialType>();
        objects.addTypeFactory<AbstractGameMaterialType>();
        objects.addTypeFactory<AbstractPhysicsMaterialType>();
        objects.addTypeFactory<AbstractParticleType>();
        objects.addTypeFactory<AbstractParticleEffectType>();
        objects.addTypeFactory<AbstractParticleEffectCollectionType>();
    }

    /// The static type of class C, made on first need.
    template <typename C>
    C* staticType()
    {
        return static_cast<C*>(ensureStaticType(types.manager, C::getStaticObjectClass()));
    }

    /// Sets the Lua global name to the type.
    void publish(const char* name, base::typebase::TypeBase* type)
    {
        type->getScriptObject(L).push(L);
        lua_setglobal(L, name);
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    base::test::TypeManagerTestWorld types{false};
};

} // namespace qz::engine::type::test
