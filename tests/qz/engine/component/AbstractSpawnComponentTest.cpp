#include "qz/engine/component/AbstractSpawnComponent.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/state/AbstractGameMode.h"
#include "qz/engine/state/GameModeManager.h"

#include "../base/InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::engine::component::test {

/// A spawn point that spawns nothing.
class TestSpawnPoint : public AbstractSpawnComponent
{
    QZ_OBJECT(TestSpawnPoint, AbstractSpawnComponent)

public:
    using AbstractSpawnComponent::AbstractSpawnComponent;
    bool canSpawn() const override { return false; }
    void spawn() override {}
};

/// A game mode that records what it is told as "+handle" and "-handle".
class TestGameMode : public state::AbstractGameMode
{
    QZ_OBJECT(TestGameMode, base::InstanceBase)

public:
    using AbstractGameMode::AbstractGameMode;
    void spawnComponentAdded(base::ComponentBase* component) override { told.push_back(component); }
    void spawnComponentRemoved(base::ComponentBase* component) override { removed.push_back(component); }

    std::vector<base::ComponentBase*> told;
    std::vector<base::ComponentBase*> removed;
};

QZ_REFLECT(TestSpawnPoint, "tSpP", 3, "test.instance", "") {}
QZ_REFLECT(TestGameMode, "tGaM", 3, "test.instance", "") {}

namespace {

using base::handle::UH;

/// A scene whose instances share one environment table.
class AbstractSpawnComponentTest : public ::testing::Test
{
protected:
    AbstractSpawnComponentTest()
    {
        scene.world.addFactory<TestSpawnPoint>();
        scene.world.addFactory<TestGameMode>();
    }

    base::EnvTable& table() { return *scene.world.environment->getTable(); }
    std::vector<UH> listed(const state::GameModeManager& manager)
    {
        std::vector<UH> handles;
        for (std::uint32_t i = 0; i < manager.getSpawnComponents().size(); ++i)
            handles.push_back(manager.getSpawnComponents()[i]);
        return handles;
    }

    base::test::InstanceManagerTestWorld scene;
};

TEST_F(AbstractSpawnComponentTest, StartingWithoutAManagerSucceedsAndRegistersNothing)
{
    TestSpawnPoint* spawn = scene.world.make<TestSpawnPoint>();
    ASSERT_NE(nullptr, spawn);
    ASSERT_EQ(nullptr, state::GameModeManager::find(spawn->getEnvironment()));
    EXPECT_TRUE(spawn->start());
    spawn->stop();

    base::EnvTable elsewhere;
    state::GameModeManager other(elsewhere);
    EXPECT_TRUE(other.getSpawnComponents().size() == 0);
}

TEST_F(AbstractSpawnComponentTest, TheManagerListsStartedSpawnPointsAndTellsTheCurrentMode)
{
    TestGameMode* mode = scene.world.make<TestGameMode>();
    TestSpawnPoint* first = scene.world.make<TestSpawnPoint>();
    TestSpawnPoint* second = scene.world.make<TestSpawnPoint>();
    TestSpawnPoint* unlisted = scene.world.make<TestSpawnPoint>();
    ASSERT_NE(nullptr, mode);
    ASSERT_TRUE(first != nullptr && second != nullptr && unlisted != nullptr);
    EXPECT_TRUE(unlisted->start()); // before the manager: never listed
    auto manager = std::make_unique<state::GameModeManager>(table());
    ASSERT_EQ(manager.get(), state::GameModeManager::find(first->getEnvironment()));
    manager->setCurrentGameModeUH(mode->getUnifiedHandle());
    ASSERT_EQ(mode, manager->resolveCurrentGameMode(first->getInstanceManager()));

    EXPECT_TRUE(first->start());
    EXPECT_TRUE(second->start());
    EXPECT_EQ((std::vector<UH>{first->getUnifiedHandle(), second->getUnifiedHandle()}), listed(*manager));
    EXPECT_EQ((std::vector<base::ComponentBase*>{first, second}), mode->told);

    first->stop();
    EXPECT_EQ((std::vector<UH>{second->getUnifiedHandle()}), listed(*manager));

    // One never listed still reaches the mode and stops.
    ASSERT_TRUE(unlisted->getStateFlags() & base::InstanceBase::STATE_STARTED);
    unlisted->stop();
    EXPECT_EQ((std::vector<UH>{second->getUnifiedHandle()}), listed(*manager));
    EXPECT_EQ((std::vector<base::ComponentBase*>{first, unlisted}), mode->removed);
    EXPECT_FALSE(unlisted->getStateFlags() & base::InstanceBase::STATE_STARTED);

    // A gone manager leaves the table.
    second->stop();
    manager.reset();
    EXPECT_EQ(nullptr, state::GameModeManager::find(&table()));
}

} // namespace
} // namespace qz::engine::component::test
