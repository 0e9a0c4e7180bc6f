#include "qz/engine/component/AbstractBreakableModelComponent.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../filtering/FilteringTestWorld.h"
#include "../../script/LuaTestSupport.h"
#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace qz::engine::component::test {
namespace {

using base::handle::UH;
using qz::filtering::test::FilteringTestWorld;
using qz::filtering::test::TestResource;

/// A breakable model that counts its loads into a counter that outlives it, and spawns
/// pieces once per break unless multi-spawnable.
class RecordingBreakable final : public base::filter::test::TestInstanceParts<AbstractBreakableModelComponent>
{
public:
    RecordingBreakable(base::EnvHolderBase* environment, int& loadCounter)
        : TestInstanceParts(environment), loads(loadCounter)
    {
    }

    void breakModel(UH) override
    {
        if (broken && !getMultiSpawnable())
            return;
        broken = true;
        ++spawns;
    }
    void removePieces() override { broken = false; }
    void restartEffect() override
    {
        removePieces();
        breakModel(UH());
    }
    void onModelResourceLoaded() override { ++loads; }
    void onPropertyChanged(std::int32_t) override {}

    int& loads;
    bool broken = false;
    int spawns = 0;
};

class BreakableModelComponentTest : public ::testing::Test
{
protected:
    FilteringTestWorld world{&base::objectbase::test::registeredState()};
    int loads = 0;
};

TEST_F(BreakableModelComponentTest, DefaultsFlagAndSpawning)
{
    RecordingBreakable breakable(world.environment.get(), loads);
    EXPECT_EQ(17, static_cast<std::int32_t>(breakable.getCollisionGroup()));
    EXPECT_EQ(31, static_cast<std::int32_t>(breakable.getDominanceGroup()));
    EXPECT_EQ(AbstractPhysicsComponent::Containment::ContainmentMedium, breakable.getContainment());
    EXPECT_EQ(UH(), breakable.getModelResource());
    EXPECT_EQ(UH(), breakable.getPhysicsMaterial());
    EXPECT_FALSE(breakable.getMultiSpawnable());
    EXPECT_EQ(8u, breakable.getComponentFlags() & 8u);

    breakable.breakModel(UH());
    breakable.breakModel(UH());
    EXPECT_EQ(1, breakable.spawns);
    breakable.restartEffect();
    EXPECT_EQ(2, breakable.spawns);
}

TEST_F(BreakableModelComponentTest, LoadedSignalFollowsTheModelResourceOnly)
{
    TestResource* resource = world.createTestResource();
    ASSERT_NE(nullptr, resource);
    resource->requestLoad();
    auto breakable = std::make_unique<RecordingBreakable>(world.environment.get(), loads);

    // A loaded resource answers at once, once per set, also of the same handle.
    breakable->setModelResource(resource->getUnifiedHandle());
    EXPECT_EQ(1, loads);
    breakable->setModelResource(resource->getUnifiedHandle());
    EXPECT_EQ(2, loads);
    EXPECT_TRUE(breakable->isConnectedToModelResource());

    // The null handle leaves no connection: a later load does not arrive.
    breakable->setModelResource(UH());
    EXPECT_FALSE(breakable->isConnectedToModelResource());
    resource->unload();
    resource->requestLoad();
    EXPECT_EQ(2, loads);

    // A handle naming nothing connects nothing.
    breakable->setModelResource(UH(0x12345));
    EXPECT_FALSE(breakable->isConnectedToModelResource());

    // A destroyed component is never reached by a load.
    resource->unload();
    breakable->setModelResource(resource->getUnifiedHandle());
    EXPECT_EQ(2, loads);
    breakable.reset();
    resource->requestLoad();
    EXPECT_EQ(2, loads);
}

TEST_F(BreakableModelComponentTest, RestartEffectFromLuaTakesNoArguments)
{
    RecordingBreakable breakable(world.environment.get(), loads);
    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    AbstractBreakableModelComponent::getScriptClass().pushBoundObject(L, &breakable, 0);
    lua_setglobal(L, "breakable");
    EXPECT_EQ("", qz::script::test::runChunk(L, "breakable:restartEffect()"));
    EXPECT_EQ(1, breakable.spawns);
    const std::string error = qz::script::test::runChunk(L, "breakable:restartEffect(1)");
    EXPECT_TRUE(qz::script::test::endsWith(
        error, "Function engine.component.AbstractBreakableModelComponent.restartEffect expects 0 arguments, "
               "received 1."))
        << error;
    EXPECT_EQ("", qz::script::test::runChunk(L, R"(
        local P = engine.component.AbstractPhysicsComponent
        assert(breakable:getContainment() == P.ContainmentMedium)
        assert(breakable:getDominanceGroup() == P.DominanceGroup31)
        breakable = nil; collectgarbage()
    )"));
}

} // namespace
} // namespace qz::engine::component::test
