#include "qz/engine/instance/filter/InstanceHasDynamicPhysicsComponentFilter.h"
#include "qz/engine/instance/filter/InstanceHasStaticPhysicsComponentFilter.h"

#include "../../base/filter/FilterTestNodes.h"
#include "../../component/PhysicsTestBody.h"

#include <gtest/gtest.h>

namespace qz::engine::instance::filter::test {
namespace {

using base::filter::test::FilterTestInstance;
using component::AbstractPhysicsComponent;
using component::test::PhysicsTestBody;

TEST(PhysicsComponentFilterTest, TheFirstBodyDecides)
{
    PhysicsTestBody staticBody;
    staticBody.storeActorType(AbstractPhysicsComponent::ActorTypeStatic);
    PhysicsTestBody laterDynamicBody;
    laterDynamicBody.storeActorType(AbstractPhysicsComponent::ActorTypeDynamic);
    PhysicsTestBody dynamicBody;
    dynamicBody.storeActorType(AbstractPhysicsComponent::ActorTypeDynamic);
    PhysicsTestBody kinematicBody;
    kinematicBody.storeActorType(AbstractPhysicsComponent::ActorTypeKinematic);

    FilterTestInstance staticThenDynamic;
    staticThenDynamic.addTestComponent(&staticBody);
    staticThenDynamic.addTestComponent(&laterDynamicBody);
    FilterTestInstance dynamicOnly;
    dynamicOnly.addTestComponent(&dynamicBody);
    FilterTestInstance kinematic;
    kinematic.addTestComponent(&kinematicBody);
    FilterTestInstance none;

    const auto& statics = InstanceHasStaticPhysicsComponentFilter::getShared();
    const auto& dynamics = InstanceHasDynamicPhysicsComponentFilter::getShared();
    EXPECT_TRUE(statics.doesFilterAllow(&staticThenDynamic));
    EXPECT_FALSE(dynamics.doesFilterAllow(&staticThenDynamic));
    EXPECT_FALSE(statics.doesFilterAllow(&dynamicOnly));
    EXPECT_TRUE(dynamics.doesFilterAllow(&dynamicOnly));
    EXPECT_TRUE(statics.doesFilterAllow(&kinematic));
    EXPECT_FALSE(statics.doesFilterAllow(&none));
    EXPECT_FALSE(statics.doesFilterAllow(nullptr));

    for (FilterTestInstance* instance : {&staticThenDynamic, &dynamicOnly, &kinematic})
        while (instance->getNumComponents() > 0)
            instance->removeComponent(instance->getComponent(0));
}

} // namespace
} // namespace qz::engine::instance::filter::test
