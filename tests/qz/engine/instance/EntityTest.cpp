#include "qz/engine/instance/Entity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/component/TransformComponent.h"
#include "qz/engine/instance/ActivationCountEvent.h"
#include "qz/engine/state/AbstractNetSyncer.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"

#include "../base/InstanceManagerTestWorld.h"
#include "../component/AreaTestParts.h"
#include "../component/NetSyncDouble.h"
#include "../component/PhysicsTestBody.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <vector>

namespace qz::engine::instance::test {
namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::test;
using component::TransformComponent;
using Vec3 = qz::math::Vec3<float>;

/// A session peer in a test: offline, a server or a client.
class TestNetSyncer : public state::AbstractNetSyncer
{
public:
    bool isOffline() const override { return !server; }
    bool isServer() const override { return server; }
    std::int32_t getLocalPeerNumber() const override { return 0; }
    bool server = false;
};

class EntityTest : public ::testing::Test
{
protected:
    EntityTest()
    {
        scene.world.addFactory<Entity>();
        scene.world.addFactory<TransformComponent>();
        crateType = scene.typeOf<Entity>("Crate");
        scene.world.env->netSyncer = &syncer;
    }
    ~EntityTest() override { scene.world.env->netSyncer = nullptr; }

    Entity* make(InstanceBase* parent = nullptr)
    {
        return Entity::cast(scene.instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot,
                                                              crateType->getUnifiedHandle()));
    }
    /// An activation change as received from a client over the network.
    static void receive(Entity* entity, std::int32_t change, std::int32_t client)
    {
        ActivationCountEvent event(change, false);
        event.setClientIndex(client);
        event.setEventFlags(0x2);
        entity->activationCountEventReceived(&event);
    }

    InstanceManagerTestWorld scene;
    TestNetSyncer syncer;
    typebase::TypeBase* crateType = nullptr;
};

TEST_F(EntityTest, ActivationSignalFiresOnlyWhenTheCountCrossesZero)
{
    Entity* entity = make();
    std::vector<bool> signals;
    auto connection = entity->activationSignal.connect([&](bool active) { signals.push_back(active); });
    const struct
    {
        std::int32_t count;
        std::vector<bool> expected;
    } steps[] = {{3, {true}}, {1, {true}}, {0, {true, false}}, {-2, {true, false}}};
    for (const auto& step : steps)
    {
        entity->setActivationCount(step.count);
        EXPECT_EQ(signals, step.expected) << step.count;
    }
    EXPECT_FALSE(entity->isActive());
}

TEST_F(EntityTest, OfflineChangesApplyAtOnceAndNeverGoBelowZero)
{
    Entity* entity = make();
    std::vector<bool> local;
    auto connection = entity->localActivationSignal.connect([&](bool active) { local.push_back(active); });
    entity->increaseActivationCount();
    EXPECT_EQ(entity->getActivationCount(), 1);
    EXPECT_EQ(local, std::vector<bool>{true});
    entity->increaseActivationCount();
    entity->decreaseActivationCount();
    EXPECT_EQ(entity->getActivationCount(), 1);
    EXPECT_EQ(entity->getLocalActivationCount(), 1);
    entity->decreaseActivationCount();
    entity->decreaseActivationCount();
    EXPECT_EQ(entity->getActivationCount(), 0);
    EXPECT_EQ(local.back(), false);
}

TEST_F(EntityTest, AServerWithdrawsADepartedClientsShareOnly)
{
    syncer.server = true;
    Entity* entity = make();
    entity->setStateFlags(entity->getStateFlags() | 0x1000); // apply at once, no queue here
    receive(entity, 2, 3);
    receive(entity, 1, 16);   // no such client slot: counted, not recorded
    receive(entity, 1, 1000);
    EXPECT_EQ(entity->getActivationCount(), 4);
    EXPECT_EQ(entity->getClientActivationCount(3), 2);
    EXPECT_EQ(entity->getClientActivationCount(16), 0);

    int localSignals = 0;
    auto connection = entity->localActivationSignal.connect([&](bool) { ++localSignals; });
    entity->removeClientActivation(3);
    EXPECT_EQ(entity->getActivationCount(), 2);
    EXPECT_EQ(entity->getLocalActivationCount(), 0);
    EXPECT_EQ(localSignals, 0);
    for (std::int32_t client : {3, 5, 16, 1000, -1})
        entity->removeClientActivation(client);
    EXPECT_EQ(entity->getActivationCount(), 2);
}

TEST_F(EntityTest, MergedActivationChangesStayWithinOneByte)
{
    ActivationCountEvent queued(60, false);
    ActivationCountEvent small(3, true);
    ASSERT_TRUE(small.canMergeInto(queued));
    small.mergeInto(queued);
    EXPECT_EQ(queued.getChange(), 63);
    EXPECT_FALSE(queued.isCorrection());
    ActivationCountEvent more(1, false);
    EXPECT_FALSE(more.canMergeInto(queued));
    more.mergeInto(queued);
    EXPECT_EQ(queued.getChange(), 63);
    ActivationCountEvent negative(-64, false);
    EXPECT_EQ(negative.getChange(), -64);
    EXPECT_EQ(static_cast<std::uint8_t>(ActivationCountEvent(-1, false).getData()), 0xFEu);
}

TEST_F(EntityTest, HasAreaGroupFindsAnActivationAreaAmongComponentsOfComponents)
{
    Entity* entity = make();
    component::test::ScriptedArea other;
    base::filter::test::FilterTestComponent holder;
    component::test::ScriptedArea nested;
    nested.group = qz::area::getAreaGroupByName("AreaGroupActivation");
    ASSERT_TRUE(entity->addComponent(&other));
    EXPECT_FALSE(entity->hasAreaGroup());
    ASSERT_TRUE(entity->addComponent(&holder));
    EXPECT_FALSE(entity->hasAreaGroup());
    holder.addTestComponent(&nested);
    EXPECT_TRUE(entity->hasAreaGroup());
    EXPECT_TRUE(entity->removeComponent(&holder));
    EXPECT_TRUE(entity->removeComponent(&other));
}

TEST_F(EntityTest, FirstActivationHandsASleepingWeakBodyToTheActivatingPeer)
{
    Entity* entity = make();
    component::test::NetSyncDouble sync;
    component::test::PhysicsTestBody body;
    body.storeSleepingBeforeDeactivation(static_cast<std::int8_t>(-1));
    ASSERT_TRUE(entity->addComponent(&body));
    entity->setNetSyncer(&sync);
    syncer.server = true;
    const auto activateFrom = [&](std::int32_t client) {
        entity->setActivationCount(0);
        if (client < 0)
        {
            ActivationCountEvent local(1, false);
            entity->activationCountEventReceived(&local);
        }
        else
            receive(entity, 1, client);
    };

    activateFrom(2); // the master is not weak
    sync.weak = true;
    activateFrom(2);
    activateFrom(-1);
    receive(entity, 1, 3); // not the first activation
    body.storeSleepingBeforeDeactivation(10);
    activateFrom(4);
    body.storeSleepingBeforeDeactivation(static_cast<std::int8_t>(-1));
    syncer.server = false;
    activateFrom(5);
    EXPECT_EQ(std::vector<base::Master>({base::MasterClient2, base::MasterServer}), sync.handedMasters);
    EXPECT_EQ(std::vector<component::AbstractPhysicsComponent*>({&body, &body}), sync.handedBodies);

    entity->setNetSyncer(nullptr);
    EXPECT_TRUE(entity->removeComponent(&body));
}

TEST_F(EntityTest, SetNamePropertyGoesThroughTheNameProperty)
{
    Entity* entity = make();
    auto* name = entity->findPropertyByName(qz::string::DynamicString("Name"));
    ASSERT_NE(nullptr, name);
    const std::int32_t index = name->getIndex();
    entity->setName(qz::string::DynamicString("Plain"));
    EXPECT_EQ(0u, entity->getPropertyFlags(index) & InstanceBase::PROPERTY_CHANGE_MARKS);
    entity->setNameProperty(qz::string::DynamicString("Crate01"));
    EXPECT_EQ(qz::string::DynamicString("Crate01"), entity->getName());
    // The property's change handling ran: the name now counts as changed.
    EXPECT_EQ(InstanceBase::PROPERTY_CHANGE_MARKS, entity->getPropertyFlags(index) & InstanceBase::PROPERTY_CHANGE_MARKS);
}

TEST_F(EntityTest, DirectionsFollowTheTransformAndLayerStaysDefault)
{
    Entity* entity = make();
    ASSERT_NE(entity->getTransformComponent(), nullptr);
    EXPECT_EQ(entity->getRotatedEntityForwardVector(), Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(entity->getRotatedEntityLeftSideVector(), Vec3(0.0f, 0.0f, 1.0f));
    entity->getTransformComponent()->setRotation(qz::math::Quaternion<float>(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    const Vec3 forward = entity->getRotatedEntityForwardVector();
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);

    auto* layer = entity->findPropertyByName(qz::string::DynamicString("Layer"));
    ASSERT_NE(layer, nullptr);
    layer->setInt(entity, LayerLocal);
    EXPECT_EQ(layer->getInt(entity), LayerDefault);

    Entity* bare = scene.world.make<Entity>();
    EXPECT_EQ(bare->getRotatedEntityForwardVector(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bare->getLayer(), LayerDefault);
    scene.world.manager.deleteObject(bare);
}

TEST_F(EntityTest, ChildrenTakeTheirPoseRelativeToTheirNewParent)
{
    Entity* parent = make();
    parent->getTransformComponent()->setPosition(Vec3(5.0f, 0.0f, 0.0f));
    Entity* child = make();
    child->getTransformComponent()->setPosition(Vec3(5.0f, 2.0f, 0.0f));
    ASSERT_TRUE(parent->addChild(child));
    EXPECT_EQ(child->getTransformComponent()->getRelativePosition(), Vec3(0.0f, 2.0f, 0.0f));
    parent->getTransformComponent()->setPosition(Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->getTransformComponent()->getPositionRef(), Vec3(0.0f, 2.0f, 0.0f));

    // Root-only components keep an entity out from under one with a transform.
    Entity* fluid = make();
    fluid->getTransformComponent()->setComponentFlags(Entity::ROOT_ONLY_COMPONENT_FLAG);
    EXPECT_FALSE(parent->canAddChild(fluid));
    Entity* bare = scene.world.make<Entity>();
    EXPECT_TRUE(bare->canAddChild(fluid));
    EXPECT_FALSE(bare->canAddChild(bare));
    EXPECT_FALSE(bare->canAddChild(scene.sceneRoot));
    scene.world.manager.deleteObject(bare);
}

TEST_F(EntityTest, LuaFunctionsCheckTheirObjectAndArguments)
{
    using qz::script::test::endsWith;
    using qz::script::test::runChunk;
    lua_State* L = scene.world.env->luaState->getLuaState();
    make()->getScriptObject(L).push(L);
    lua_setglobal(L, "crate");
    EXPECT_EQ("", runChunk(L, R"(
        local transform = crate:getTransformComponent()
        assert(transform ~= nil and crate:getModelComponent() == nil and crate:isActive() == false)
        assert(crate:getRotatedEntityForwardVector().x == -1)
        transform:setRotationAngles(0, 0, 0.00001)
        crate:increaseActivationCount()
        assert(crate:isActive())
    )"));
    const struct
    {
        const char* code;
        const char* error;
    } failures[] = {
        {"crate:getTransformComponent(1)", "expects 0 arguments, received 1."},
        {"crate.getTransformComponent(crate:getTransformComponent())", "called for object of invalid type."},
        {"crate.getRotatedEntityUpVector(12)", "called for object of invalid type."},
        {"crate:getTransformComponent():setRotationAngles(1)", "expects 3 arguments, received 1."},
        {"crate:getTransformComponent():sendWarpToPosition(1)", "argument 1"},
    };
    for (const auto& failure : failures)
    {
        const std::string text = runChunk(L, failure.code);
        EXPECT_NE(text.find(failure.error), std::string::npos) << failure.code << ": " << text;
    }
    runChunk(L, "crate = nil; collectgarbage()");
}

} // namespace
} // namespace qz::engine::instance::test
