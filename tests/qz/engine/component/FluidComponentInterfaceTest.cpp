#include "qz/engine/component/AbstractFluidComponent.h"
#include "qz/engine/component/FluidParticleReleases.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <vector>

namespace qz::engine::component::test {
namespace {

using qz::script::test::runChunk;
using CollisionGroup = AbstractFluidComponent::CollisionGroup;

/// A fluid of a few particles that records what it released and queued, using the
/// release and room rules the fluid implementation uses.
class RecordingFluid final : public base::filter::test::TestInstanceParts<AbstractFluidComponent>
{
public:
    std::int32_t getParticleData(const float**, const float**, const float**, const std::int32_t**) override
    {
        return particleCount;
    }
    void setParticleProperty(std::int32_t, std::int32_t, float) override {}
    void queueParticleReleases(const std::int32_t* indices, std::int32_t count) override
    {
        if (indices != nullptr && count > 0)
            queuedReleases.insert(queuedReleases.end(), indices, indices + count);
    }
    void flushParticleReleases() override
    {
        fluid::normaliseReleaseList(queuedReleases, particleCount);
        released.insert(released.end(), queuedReleases.begin(), queuedReleases.end());
        queuedReleases.clear();
    }
    void addParticles(const float*, const float*, std::int32_t count) override
    {
        queuedNew += fluid::particlesThatFit(count, particleCount, queuedNew, maxParticles, capacity);
    }
    void getParticleBounds(Vec3&, Vec3&) override {}
    std::int32_t getParticleCapacity() override { return capacity; }
    float getParticleLifetime() override { return 1.0f; }
    void connectFluidCreated(Connection&, const CreatedSlot&) override {}
    void disconnectFluidCreated(Connection&) override {}
    void* getParticleStorage() override { return nullptr; }
    qz::math::Quaternion<float> getRotation() override { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    void resetParticles() override {}
    void onPropertyChanged(std::int32_t) override {}

    std::int32_t particleCount = 10;
    std::int32_t maxParticles = 16;
    std::int32_t capacity = 20;
    std::int32_t queuedNew = 0;
    std::vector<std::int32_t> queuedReleases;
    std::vector<std::int32_t> released;
};

TEST(FluidComponentInterfaceTest, ReleasesEachIndexOnceAndOnlyInRange)
{
    const struct
    {
        std::vector<std::int32_t> queued;
        std::vector<std::int32_t> released;
    } cases[] = {
        {{5, 3, 5}, {3, 5}},
        {{-1, 10, 2, 9999, 2}, {2}},
        {{}, {}},
        {{9, 0, 9, 0}, {0, 9}},
    };
    for (const auto& c : cases)
    {
        RecordingFluid fluid;
        fluid.queueParticleReleases(c.queued.data(), static_cast<std::int32_t>(c.queued.size()));
        fluid.flushParticleReleases();
        EXPECT_EQ(c.released, fluid.released);
        EXPECT_TRUE(fluid.queuedReleases.empty());
    }
}

TEST(FluidComponentInterfaceTest, AddParticlesQueuesOnlyWhatFits)
{
    RecordingFluid fluid; // 10 particles, limits 16 and 20: room for 6
    fluid.addParticles(nullptr, nullptr, 4);
    EXPECT_EQ(4, fluid.queuedNew);
    fluid.addParticles(nullptr, nullptr, 5);
    EXPECT_EQ(6, fluid.queuedNew);
    fluid.addParticles(nullptr, nullptr, 3);
    EXPECT_EQ(6, fluid.queuedNew);
    EXPECT_EQ(0, fluid::particlesThatFit(-4, 0, 0, 10, 10));
    EXPECT_EQ(0, fluid::particlesThatFit(5, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff));
}

TEST(FluidComponentInterfaceTest, DefaultsFlagAndCollisionGroupInLua)
{
    RecordingFluid fluid;
    EXPECT_TRUE(fluid.getGravityEnabled());
    EXPECT_EQ(CollisionGroup{}, fluid.getCollisionGroup());
    EXPECT_EQ(AbstractFluidComponent::FLUID_COMPONENT_FLAG, fluid.getComponentFlags() & 0x8u);
    fluid.setGravityEnabled(false);
    EXPECT_FALSE(fluid.getGravityEnabled());

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    AbstractFluidComponent::getScriptClass().pushBoundObject(L, &fluid, 0);
    lua_setglobal(L, "fluid");
    EXPECT_EQ("", runChunk(L, R"(
        local P = engine.component.AbstractPhysicsComponent
        assert(fluid:getCollisionGroup() == P.CollisionGroup0)
        fluid:setCollisionGroup(P.CollisionGroup17)
    )"));
    EXPECT_EQ(static_cast<CollisionGroup>(17), fluid.getCollisionGroup());
    EXPECT_NE("", runChunk(L, "fluid:setCollisionGroup(engine.component.AbstractPhysicsComponent.Containment(2))"));
    EXPECT_NE("", runChunk(L, "fluid:setCollisionGroup(3)"));
    EXPECT_EQ(static_cast<CollisionGroup>(17), fluid.getCollisionGroup());
    for (std::int32_t value : {32, 40, -1})
    {
        fluid.storeCollisionGroup(static_cast<CollisionGroup>(value));
        EXPECT_EQ("", runChunk(L, "assert(fluid:getCollisionGroup() == nil)")) << value;
    }
    runChunk(L, "fluid = nil; collectgarbage()");
}

} // namespace
} // namespace qz::engine::component::test
