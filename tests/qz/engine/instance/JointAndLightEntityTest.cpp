#include "qz/engine/instance/joint/HingeJointEntity.h"
#include "qz/engine/instance/joint/JointEntity.h"
#include "qz/engine/instance/light/AmbientLightEntity.h"
#include "qz/engine/instance/light/LightEntity.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractAmbientLightComponent.h"
#include "qz/engine/component/TransformComponent.h"

#include "qz/engine/type/TypeClassFrame.h"

#include "../base/InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::instance::test {

/// Stands in for the physics subsystem's hinge component, under its static-type name.
class HingeJointComponent : public base::ComponentBase
{
    QZ_OBJECT(HingeJointComponent, base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

/// Stands in for the lighting subsystem's ambient light, under its static-type name.
class AmbientLightComponent : public component::AbstractAmbientLightComponent
{
    QZ_OBJECT(AmbientLightComponent, component::AbstractAmbientLightComponent)

public:
    using AbstractAmbientLightComponent::AbstractAmbientLightComponent;
};

QZ_REFLECT(HingeJointComponent, "tHJC", 3, "test.instance", "")
{
}
QZ_STATIC_TYPE(HingeJointComponent);

QZ_REFLECT(AmbientLightComponent, "tALC", 3, "test.instance", "")
{
}
QZ_STATIC_TYPE(AmbientLightComponent);

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::test;

class JointAndLightEntityTest : public ::testing::Test
{
protected:
    JointAndLightEntityTest()
    {
        scene.world.addFactory<component::TransformComponent>();
        scene.world.addFactory<HingeJointComponent>();
        scene.world.addFactory<AmbientLightComponent>();
        scene.world.addFactory<joint::JointEntity>();
        scene.world.addFactory<joint::HingeJointEntity>();
        scene.world.addFactory<light::AmbientLightEntity>();
    }

    template <typename T>
    T* make()
    {
        // Made again now that the component types surely exist: the component is added once.
        type::ensureStaticType(scene.manager, T::getStaticObjectClass());
        typebase::TypeBase* type = scene.staticTypeOf<T>();
        return dynamic_cast<T*>(scene.instances.createNewInstance(scene.sceneRoot, type->getUnifiedHandle()));
    }

    InstanceManagerTestWorld scene;
};

TEST_F(JointAndLightEntityTest, AJointKindCarriesItsJointComponentAndABareJointCannotStart)
{
    type::ensureStaticType(scene.manager, joint::HingeJointEntity::getStaticObjectClass());
    joint::HingeJointEntity* hinge = make<joint::HingeJointEntity>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->countComponentsOfClass(HingeJointComponent::getStaticObjectClass()), 1);
    EXPECT_EQ(hinge->getTransformComponent() != nullptr, true);

    joint::JointEntity* bare = make<joint::JointEntity>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getJointComponent(), nullptr);
    EXPECT_FALSE(bare->start());
    EXPECT_TRUE(bare->checkGuardWord(false));
}

TEST_F(JointAndLightEntityTest, ALightEntityHandsOutItsAmbientLightWithoutALightComponent)
{
    light::AmbientLightEntity* ambient = make<light::AmbientLightEntity>();
    ASSERT_NE(ambient, nullptr);
    ASSERT_EQ(ambient->countComponentsOfClass(AmbientLightComponent::getStaticObjectClass()), 1);
    ComponentBase* component = ambient->getLightComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component, ambient->getAmbientLightComponent());
    ASSERT_TRUE(ambient->removeComponent(component));
    EXPECT_EQ(ambient->getLightComponent(), nullptr);
    scene.world.manager.deleteObject(component);
}

} // namespace
} // namespace qz::engine::instance::test
