#include "qz/engine/instance/filter/InstanceHasDynamicPhysicsComponentFilter.h"
#include "qz/engine/instance/filter/InstanceHasStaticPhysicsComponentFilter.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "../../base/InstanceTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::instance::filter::test {

/// A body that is dynamic or not as told.
class FakeBody : public component::AbstractPhysicsComponent
{
    QZ_OBJECT(FakeBody, component::AbstractPhysicsComponent)

public:
    using AbstractPhysicsComponent::AbstractPhysicsComponent;
    bool isDynamic() const override { return dynamic; }

    bool dynamic = false;
};

QZ_REFLECT(FakeBody, "tBdy", 3, "test.instance", "")
{
}

namespace {

TEST(PhysicsComponentFilterTest, TheFirstBodyDecides)
{
    base::test::InstanceTestWorld world;
    world.addFactory<FakeBody>();
    auto body = [&](base::InstanceBase* instance, bool dynamic) {
        auto* made = world.make<FakeBody>();
        made->dynamic = dynamic;
        instance->addComponent(made);
    };
    base::InstanceBase* staticThenDynamic = world.make<base::InstanceBase>();
    body(staticThenDynamic, false);
    body(staticThenDynamic, true);
    base::InstanceBase* dynamicOnly = world.make<base::InstanceBase>();
    body(dynamicOnly, true);
    base::InstanceBase* none = world.make<base::InstanceBase>();

    const auto& statics = InstanceHasStaticPhysicsComponentFilter::getShared();
    const auto& dynamics = InstanceHasDynamicPhysicsComponentFilter::getShared();
    EXPECT_TRUE(statics.doesFilterAllow(staticThenDynamic));
    EXPECT_FALSE(dynamics.doesFilterAllow(staticThenDynamic));
    EXPECT_FALSE(statics.doesFilterAllow(dynamicOnly));
    EXPECT_TRUE(dynamics.doesFilterAllow(dynamicOnly));
    EXPECT_FALSE(statics.doesFilterAllow(none));
    EXPECT_FALSE(statics.doesFilterAllow(nullptr));
    // A component is no instance with a body.
    EXPECT_FALSE(statics.doesFilterAllow(staticThenDynamic->getComponent(0)));
}

} // namespace
} // namespace qz::engine::instance::filter::test
