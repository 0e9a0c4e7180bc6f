#include "qz/engine/instance/joint/HingeJointEntity.h"
#include "qz/engine/instance/joint/JointEntity.h"
#include "qz/engine/instance/light/AmbientLightEntity.h"
#include "qz/engine/instance/light/LightEntity.h"
#include "qz/engine/instance/light/PointLightEntity.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/AbstractAmbientLightComponent.h"
#include "qz/engine/component/AbstractJointComponent.h"
#include "qz/engine/component/AbstractLightComponent.h"
#include "qz/engine/component/TransformComponent.h"

#include "qz/engine/type/TypeClassFrame.h"

#include "../base/InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::instance::test {

/// Stands in for the physics subsystem's hinge component, under its static-type name.
class HingeJointComponent : public component::AbstractJointComponent
{
    QZ_OBJECT(HingeJointComponent, component::AbstractJointComponent)

public:
    using AbstractJointComponent::AbstractJointComponent;
    UH getComponent0() const override { return {}; }
    UH getComponent1() const override { return {}; }
    void setEnabledImpl(bool value) override { enabled = value; }
    bool isEnabled() const override { return enabled; }
    void setComponent0Impl(UH) override {}
    void setComponent1Impl(UH) override {}

    bool enabled = true;
};

/// Stands in for the lighting subsystem's point light, under its static-type name.
class PointLightComponent : public component::AbstractLightComponent
{
    QZ_OBJECT(PointLightComponent, component::AbstractLightComponent)

public:
    using AbstractLightComponent::AbstractLightComponent;
    void setPosition(const Vec3& value) override { position = value; }
    const Vec3& getPosition() const override { return position; }
    void setRotation(const Quaternion& value) override { rotation = value; }
    const Quaternion& getRotation() const override { return rotation; }
    const Color& getColor() const override { return color; }
    float getIntensity() const override { return 1.0f; }
    float getRange() const override { return 1.0f; }
    void setLightActive(bool) override {}
    void setColorImpl(const Color& value) override { color = value; }
    void setIntensityImpl(float) override {}
    void setRangeImpl(float) override {}
    void onColorMultiplierChanged() override {}
    void onPositionOffsetChanged() override {}
    void onIntensityMultiplierChanged() override {}

    Vec3 position;
    Quaternion rotation;
    Color color;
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

QZ_REFLECT(PointLightComponent, "tPLC", 3, "test.instance", "")
{
}
QZ_STATIC_TYPE(PointLightComponent);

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
        scene.world.addFactory<PointLightComponent>();
        scene.world.addFactory<light::PointLightEntity>();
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
    EXPECT_NE(hinge->getTransformComponent(), nullptr);
    ComponentBase* joint = hinge->findComponentByClass(HingeJointComponent::getStaticObjectClass());
    EXPECT_EQ(hinge->getJointComponent(), joint);
    EXPECT_TRUE(hinge->start());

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

TEST_F(JointAndLightEntityTest, APointLightComesBeforeTheAmbientLight)
{
    light::PointLightEntity* lamp = make<light::PointLightEntity>();
    ASSERT_NE(lamp, nullptr);
    ComponentBase* point = lamp->findComponentByClass(PointLightComponent::getStaticObjectClass());
    ASSERT_NE(point, nullptr);
    auto* ambient = scene.world.make<AmbientLightComponent>();
    ASSERT_TRUE(lamp->addComponent(ambient));
    EXPECT_EQ(lamp->getLightComponent(), point);
    ASSERT_TRUE(lamp->removeComponent(point));
    EXPECT_EQ(lamp->getLightComponent(), ambient);
    scene.world.manager.deleteObject(point);
}

} // namespace
} // namespace qz::engine::instance::test
