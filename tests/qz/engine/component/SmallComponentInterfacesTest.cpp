#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/component/AbstractAIHelperComponent.h"
#include "qz/engine/component/AbstractAmbientLightComponent.h"
#include "qz/engine/component/AbstractCameraCalculateComponent.h"
#include "qz/engine/component/AbstractCameraComponent.h"
#include "qz/engine/component/AbstractEditorComponent.h"
#include "qz/engine/component/AbstractFluidEmitterComponent.h"
#include "qz/engine/component/AbstractGUIComponent.h"
#include "qz/engine/component/AbstractGameplayComponent.h"
#include "qz/engine/component/AbstractHittableComponent.h"
#include "qz/engine/component/AbstractModelObjectComponent.h"
#include "qz/engine/component/AbstractMultiModelComponent.h"
#include "qz/engine/component/AbstractNavigationComponent.h"
#include "qz/engine/component/AbstractPathPointComponent.h"
#include "qz/engine/component/AbstractProjectileComponent.h"
#include "qz/engine/component/AbstractProjectileFeatureComponent.h"
#include "qz/engine/component/AbstractPropertyAnimationComponent.h"
#include "qz/engine/component/AbstractPropertyConnectionComponent.h"
#include "qz/engine/component/AbstractRenderComponent.h"
#include "qz/engine/component/AbstractSceneComponent.h"
#include "qz/engine/component/AbstractSwitchEntityComponent.h"

#include "qz/script/LuaState.h"

#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "../base/typebase/TypeManagerTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <string>

namespace qz::engine::component::test {
namespace {

using base::ComponentBase;
using base::objectbase::ObjectClass;
using base::typebase::TypeBase;

struct SmallInterface
{
    ObjectClass* (*objectClass)();
    bool (*registerToLua)(qz::script::LuaState*);
    const char* name;
    const char* id;
    bool gameplay;
};

template <typename C>
constexpr SmallInterface entry(const char* name, const char* id, bool gameplay = false)
{
    return {&C::getStaticObjectClass, &C::registerToLua, name, id, gameplay};
}

const SmallInterface SMALL_INTERFACES[] = {
    entry<AbstractAIHelperComponent>("AbstractAIHelperComponent", "AAHC"),
    entry<AbstractAmbientLightComponent>("AbstractAmbientLightComponent", "AALC"),
    entry<AbstractCameraCalculateComponent>("AbstractCameraCalculateComponent", "ACcC", true),
    entry<AbstractCameraComponent>("AbstractCameraComponent", "ACaC"),
    entry<AbstractEditorComponent>("AbstractEditorComponent", "AEdC"),
    entry<AbstractFluidEmitterComponent>("AbstractFluidEmitterComponent", "AFeC"),
    entry<AbstractRenderComponent>("AbstractRenderComponent", "AReC"),
    entry<AbstractMultiModelComponent>("AbstractMultiModelComponent", "ABMM"),
    entry<AbstractGUIComponent>("AbstractGUIComponent", "AGuC"),
    entry<AbstractHittableComponent>("AbstractHittableComponent", "AhiC", true),
    entry<AbstractModelObjectComponent>("AbstractModelObjectComponent", "AMOC"),
    entry<AbstractNavigationComponent>("AbstractNavigationComponent", "ANGC"),
    entry<AbstractPathPointComponent>("AbstractPathPointComponent", "APth"),
    entry<AbstractProjectileComponent>("AbstractProjectileComponent", "APJC"),
    entry<AbstractProjectileFeatureComponent>("AbstractProjectileFeatureComponent", "APRF"),
    entry<AbstractPropertyAnimationComponent>("AbstractPropertyAnimationComponent", "APrA"),
    entry<AbstractPropertyConnectionComponent>("AbstractPropertyConnectionComponent", "APro"),
    entry<AbstractSceneComponent>("AbstractSceneComponent", "AScC"),
    entry<AbstractSwitchEntityComponent>("AbstractSwitchEntityComponent", "ASEC"),
};

std::uint32_t idOf(const char* text)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

TEST(SmallComponentInterfacesTest, IdentityFamilyAndOnceOnlyRegistration)
{
    qz::script::LuaState& state = base::objectbase::test::registeredState();
    ObjectClass* gameplay = AbstractGameplayComponent::getStaticObjectClass();
    std::set<std::uint32_t> ids;
    for (const SmallInterface& small : SMALL_INTERFACES)
    {
        ObjectClass* objectClass = small.objectClass();
        EXPECT_EQ(std::string(small.name), objectClass->getName().getChars());
        EXPECT_EQ(idOf(small.id), objectClass->getClassId()) << small.name;
        EXPECT_EQ(objectClass, ObjectClass::findByClassId(idOf(small.id))) << small.name;
        EXPECT_EQ(3, objectClass->getKind()) << small.name;
        EXPECT_TRUE(ids.insert(objectClass->getClassId()).second) << small.name;
        EXPECT_TRUE(objectClass->isOfClass(ComponentBase::getStaticObjectClass())) << small.name;
        EXPECT_EQ(small.gameplay, objectClass->isOfClass(gameplay)) << small.name;
        EXPECT_FALSE(small.registerToLua(&state)) << small.name;
        const std::string lookup = std::string("return engine.component.") + small.name + ".getStaticObjectClass()";
        ASSERT_EQ(0, luaL_dostring(state.getLuaState(), lookup.c_str())) << small.name;
        lua_pop(state.getLuaState(), 1);
    }
    EXPECT_FALSE(AbstractGameplayComponent::registerToLua(&state));
    EXPECT_FALSE(ids.count(gameplay->getClassId()));
}

TEST(SmallComponentInterfacesTest, StaticTypesSitUnderTheParentsAndKeepTheConstructorsFlags)
{
    base::test::TypeManagerTestWorld world(false);
    TypeBase* gameplay = world.manager.createStaticType(AbstractGameplayComponent::getStaticObjectClass(), false);
    ASSERT_NE(nullptr, gameplay);
    TypeBase* component = world.manager.getStaticDefaultType(ComponentBase::getStaticObjectClass()->getClassId());
    ASSERT_NE(nullptr, component);
    EXPECT_EQ(component, gameplay->getParentType());
    EXPECT_EQ(gameplay, world.manager.getStaticDefaultType(idOf("AGaC")));
    EXPECT_STREQ("AbstractGameplayComponent", gameplay->getName().getChars());
    // The flag text ("...|EditorAbstract|...") leaves the type as its constructor made it.
    EXPECT_EQ(component->getTypeFlags(), gameplay->getTypeFlags());

    const std::int32_t children = component->getNumChildren();
    EXPECT_EQ(gameplay, world.manager.createStaticType(AbstractGameplayComponent::getStaticObjectClass(), false));
    EXPECT_EQ(children, component->getNumChildren());

    TypeBase* hittable = world.manager.createStaticType(AbstractHittableComponent::getStaticObjectClass(), false);
    ASSERT_NE(nullptr, hittable);
    EXPECT_EQ(gameplay, hittable->getParentType());
}

/// Concrete forms of the interfaces that add state.
class PropertyAnimationNode final
    : public base::filter::test::TestInstanceParts<AbstractPropertyAnimationComponent>
{
public:
    void onPropertyChanged(std::int32_t) override {}
};
class FluidEmitter final : public base::filter::test::TestInstanceParts<AbstractFluidEmitterComponent>
{
public:
    void onPropertyChanged(std::int32_t) override {}
};

TEST(SmallComponentInterfacesTest, AddedStateOfPropertyAnimationAndFluidEmitters)
{
    PropertyAnimationNode node;
    EXPECT_FALSE(node.isSuspended());
    ComponentBase& asComponent = node;
    asComponent.suspend();
    EXPECT_TRUE(node.isSuspended());
    asComponent.resume();
    EXPECT_FALSE(node.isSuspended());

    FluidEmitter emitter;
    EXPECT_EQ(AbstractFluidEmitterComponent::FLUID_COMPONENT_FLAG, emitter.getComponentFlags() & 0x8u);
}

} // namespace
} // namespace qz::engine::component::test
