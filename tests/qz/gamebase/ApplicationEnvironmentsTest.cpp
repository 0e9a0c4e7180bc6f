#include "qz/gamebase/ApplicationEnvironments.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/module/EnvPointer.h"
#include "qz/physics/EnvPointer.h"
#include "qz/script/EnvPointer.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::gamebase::test {
namespace {

namespace base = qz::engine::base;

const char* const APPLICATION_NAMES[] = {
    "qz::engine::base::EnvPointer",
    "qz::engine::base::resourcebase::EnvPointer",
    "qz::engine::module::EnvPointer",
    "qz::script::EnvPointer",
    "qz::locale::EnvPointer",
    "qz::filtering::EnvPointer",
    "qz::rendering::EnvPointer",
    "qz::audio::EnvPointer",
    "qz::input::EnvPointer",
    "qz::gui::EnvPointer",
    "qz::physics::EnvPointer",
    "qz::area::EnvPointer",
    "qz::particles::EnvPointer",
    "qz::ai::EnvPointer",
    "qz::pathfind::EnvPointer",
    "qz::collision::EnvPointer",
    "qz::gameplay::tooltips::EnvPointer",
    "qz::gameplay::difficulty::EnvPointer",
    "qz::gameplay::effect::EnvPointer",
    "qz::gameplay::mission::EnvPointer",
    "qz::gameplay::projectile::EnvPointer",
    "qz::propertyanimation::EnvPointer",
    "qz::gamebase::PlatformModuleEnvPointer",
    "qz::gamebase::GameBaseApplicationModuleEnvPointer",
    "qz::miscmodule::NetworkModuleEnvPointer",
    "qz::miscmodule::ProfileModuleEnvPointer",
    "qz::miscmodule::DebugStatsModuleEnvPointer",
    "qz::miscmodule::ErrorModuleEnvPointer",
    "qz::miscmodule::ProfilerModuleEnvPointer",
    "qz::editor::EnvPointer",
};

class ApplicationEnvironmentsTest : public ::testing::Test
{
protected:
    ApplicationEnvironmentsTest()
    {
        environments = std::make_unique<ApplicationEnvironments>(root, ApplicationEnvironments::Services{});
        environments->setupBaseEnv();
        environments->setupEnv();
    }

    base::EnvContext root{nullptr, "GlobalEnvContext"};
    std::unique_ptr<ApplicationEnvironments> environments;
};

TEST_F(ApplicationEnvironmentsTest, TheRootFindsEveryApplicationEnvironmentOnce)
{
    EXPECT_EQ(30u, root.getNumOwnEnvPointers());
    for (const char* name : APPLICATION_NAMES)
        EXPECT_NE(nullptr, root.findEnvPointer(name)) << name;
    // A second set-up installs nothing more.
    environments->setupEnv();
    EXPECT_EQ(30u, root.getNumOwnEnvPointers());
    EXPECT_EQ(environments->getHolder<qz::physics::EnvPointer>(), root.findEnvPointer("qz::physics::EnvPointer"));
}

TEST_F(ApplicationEnvironmentsTest, ATableHoldsItsOwnTypeAndItsParentsOnly)
{
    auto* physics = environments->getHolder<qz::physics::EnvPointer>();
    ASSERT_NE(nullptr, physics);
    const base::EnvTable& table = *physics->getTable();
    EXPECT_TRUE(physics->ownsTable());
    EXPECT_TRUE(base::hasEnvPointer<qz::physics::EnvPointer>(table));
    EXPECT_TRUE(base::hasEnvPointer<qz::engine::module::EnvPointer>(table));
    EXPECT_TRUE(base::hasEnvPointer<base::resourcebase::EnvPointer>(table));
    EXPECT_TRUE(base::hasEnvPointer<base::EnvPointer>(table));
    EXPECT_FALSE(base::hasEnvPointer<qz::script::EnvPointer>(table));
    EXPECT_EQ(nullptr, table.slots[0]);
    // The records reach the application's records through their parents.
    EXPECT_EQ(environments->getHolder<base::EnvPointer>()->getEnv(),
              std::get<2>(physics->getEnv()->parentEnvs));

    const base::EnvTable& baseTable = *environments->getHolder<base::EnvPointer>()->getTable();
    EXPECT_TRUE(base::hasEnvPointer<base::EnvPointer>(baseTable));
    EXPECT_FALSE(base::hasEnvPointer<qz::engine::module::EnvPointer>(baseTable));
}

TEST_F(ApplicationEnvironmentsTest, StateContextsAndTheirScenesFindApplicationNames)
{
    environments->createStates();
    base::EnvContext* game = environments->getGameStateContext();
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, environments->getEditorStateContext());
    EXPECT_EQ(2u, root.getNumChildren());
    EXPECT_STREQ("GameState", root.getChild(0)->getName().getChars());
    EXPECT_STREQ("EditorState", root.getChild(1)->getName().getChars());
    EXPECT_NE(nullptr, game->findEnvPointer("qz::engine::state::EnvPointer"));
    EXPECT_NE(nullptr, game->findEnvPointer("qz::gamebase::state::EnvPointer"));
    EXPECT_NE(game->findEnvPointer("qz::engine::state::EnvPointer"),
              environments->getEditorStateContext()->findEnvPointer("qz::engine::state::EnvPointer"));

    std::unique_ptr<base::EnvContext> scene(game->createChild("Scene"));
    EXPECT_EQ(root.findEnvPointer("qz::physics::EnvPointer"), scene->findEnvPointer("qz::physics::EnvPointer"));
    EXPECT_NE(nullptr, scene->findEnvPointer("qz::gamebase::state::EnvPointer"));
    scene.reset();

    environments->removeStateEnv();
    EXPECT_EQ(nullptr, environments->getGameStateContext());
    EXPECT_EQ(0u, root.getNumChildren());
}

TEST_F(ApplicationEnvironmentsTest, RemovalOutOfOrderChangesNothingAndRemoveEnvEmptiesTheRoot)
{
    root.removeEnvPointer("qz::engine::base::EnvPointer");
    EXPECT_EQ(30u, root.getNumOwnEnvPointers());
    environments->removeEnv();
    EXPECT_EQ(0u, root.getNumOwnEnvPointers());
    for (const char* name : APPLICATION_NAMES)
        EXPECT_EQ(nullptr, root.findEnvPointer(name)) << name;
    // The holders stay until the environments go.
    EXPECT_NE(nullptr, environments->getHolder<qz::physics::EnvPointer>());
}

} // namespace
} // namespace qz::gamebase::test
