#include "qz/engine/base/InstanceRoot.h"

#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qz::engine::base::test {
namespace {

using streambase::NAMING_BY_INDEX;
using streambase::NAMING_BY_NAME;

/// A state root whose environment has an event queue, as a state gives it.
class InstanceRootTest : public ::testing::Test
{
protected:
    InstanceRootTest()
    {
        auto* env = new BaseEnv;
        env->objectManager = &scene.world.stateManager;
        env->identityManager = &scene.world.stateManager;
        env->luaState = scene.world.env->luaState;
        env->objectEventQueue = &queue;
        environment = std::make_unique<EnvPointer>(env, nullptr);
        scene.world.factories.push_back(std::make_unique<objectbase::ObjectFactory<InstanceRoot, EnvPointer>>(
            environment.get(), "qz::engine::base::EnvPointer", true));
        scene.world.stateManager.registerFactory(scene.world.factories.back().get());
        root = InstanceRoot::cast(
            scene.world.stateManager.createObject(InstanceRoot::getStaticObjectClass()->getClassId()));
        connection = root->customCommandSignal.connect(
            [this](const qz::string::TemporaryHeapString& command, const qz::string::TemporaryHeapString& params,
                   const objectbase::FunctionInfo&) { heard.push_back(std::string(command.getChars()) + "|" + params.getChars()); });
    }
    ~InstanceRootTest() override
    {
        connection.reset();
        scene.world.stateManager.deleteObject(root);
    }

    // The environment outlives the world whose factory uses it.
    std::unique_ptr<EnvPointer> environment;
    InstanceManagerTestWorld scene;
    eventbase::ObjectEventQueue queue{nullptr, &scene.world.stateManager};
    InstanceRoot* root = nullptr;
    qz::lang::SharedPointer<qz::util::BindImplBase> connection;
    std::vector<std::string> heard;
};

TEST_F(InstanceRootTest, BoundsTravelOnlyInModeOneOfCurrentFormats)
{
    root->setBounds({-1.5f, 2.0f, 3.0f}, {4.0f, 5.25f, 6.0f});
    streambase::ObjectOutputStream plain(NAMING_BY_NAME, nullptr);
    root->writeBounds(plain);
    plain.finalize();
    streambase::ObjectOutputStream out(NAMING_BY_INDEX, nullptr);
    root->writeBounds(out);
    out.finalize();
    ASSERT_EQ(plain.getSize() + 24u, out.getSize());
    const std::vector<std::uint8_t> bytes(out.getData(), out.getData() + out.getSize());

    streambase::ObjectInputStream current(NAMING_BY_INDEX, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    root->setBounds({9, 9, 9}, {9, 9, 9});
    root->readBounds(current);
    EXPECT_EQ(-1.5f, root->getBoundsMin().x);
    EXPECT_EQ(5.25f, root->getBoundsMax().y);
    EXPECT_FALSE(current.hasError());

    for (std::int32_t version : {18, 1})
    {
        streambase::ObjectInputStream old(NAMING_BY_INDEX, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        old.setVersion(version);
        const std::uint32_t left = old.getBytesLeft();
        root->readBounds(old);
        EXPECT_EQ(0.0f, root->getBoundsMin().x);
        EXPECT_EQ(0.0f, root->getBoundsMax().y);
        EXPECT_EQ(left, old.getBytesLeft()) << version;
    }
    EXPECT_FALSE(root->shouldWriteProperty(out, *root->getProperty(0)));
}

TEST_F(InstanceRootTest, CustomCommandsRunHereBeforeReturningAndOnlyFromTheServerOrThisPeer)
{
    const objectbase::ClassFunction* function = InstanceRoot::getSyncCustomCommandFunction();
    ASSERT_NE(nullptr, function);
    EXPECT_EQ(InstanceBase::getStaticObjectClass()->getFunctionCount(), function->index);

    root->syncCustomCommand(qz::string::TemporaryHeapString("play"), qz::string::TemporaryHeapString("intro"));
    EXPECT_EQ((std::vector<std::string>{"play|intro"}), heard);
    root->syncCustomCommand(qz::string::TemporaryHeapString(""), qz::string::TemporaryHeapString(""));
    EXPECT_EQ("|", heard.back());

    heard.clear();
    objectbase::FunctionInfo fromClient;
    fromClient.sender = 3;
    root->receiveCustomCommand(qz::string::TemporaryHeapString("play"), qz::string::TemporaryHeapString("intro"), fromClient);
    EXPECT_TRUE(heard.empty());
    objectbase::FunctionInfo fromServer;
    fromServer.sender = 0;
    root->receiveCustomCommand(qz::string::TemporaryHeapString("play"), qz::string::TemporaryHeapString("intro"), fromServer);
    EXPECT_EQ(1u, heard.size());
}

TEST(CustomCommandTest, OnlyTheFixedCommandsResolve)
{
    const auto isTrophy = [](const char* name) { return std::strcmp(name, "FIRST_BLOOD") == 0; };
    struct Case
    {
        const char* command;
        const char* params;
        CustomCommand expected;
    };
    for (const Case& c : {Case{"play", "intro", CustomCommand::PlayIntro}, Case{"play", "dlc_intro", CustomCommand::PlayDlcIntro},
                          Case{"play", "intro()) os.exit() --", CustomCommand::None},
                          Case{"unlockTrophy", "FIRST_BLOOD", CustomCommand::UnlockTrophy},
                          Case{"unlockTrophy", "", CustomCommand::None}, Case{"unlockTrophy", "UNKNOWN", CustomCommand::None},
                          Case{"quit", "", CustomCommand::None}})
        EXPECT_EQ(c.expected, resolveCustomCommand(c.command, c.params, isTrophy)) << c.command << " " << c.params;
}

TEST_F(InstanceRootTest, IgnoreWriteMarksWhatTheFilterRejectsUntilCleared)
{
    struct NamedOnly : filter::IObjectFilter
    {
        bool doesFilterAllow(objectbase::IObject* object) const override
        {
            return dynamic_cast<TestNamedInstance*>(object) != nullptr;
        }
    } filter;
    root->addChild(scene.sceneRoot);
    root->markIgnoreWriteExcept(&filter);
    EXPECT_NE(0u, root->getFlags() & objectbase::CLASS_FLAG_IGNORE_WRITE);
    EXPECT_EQ(0u, scene.sceneRoot->getFlags() & objectbase::CLASS_FLAG_IGNORE_WRITE);
    root->clearIgnoreWrite();
    EXPECT_EQ(0u, root->getFlags() & objectbase::CLASS_FLAG_IGNORE_WRITE);
    root->removeChild(scene.sceneRoot);
}

} // namespace
} // namespace qz::engine::base::test

namespace qz::engine::base::test {
namespace {

TEST_F(InstanceRootTest, TheOutermostManagersRootIsTheTopmostInstanceRoot)
{
    InstanceManager state(nullptr, &scene.world.stateManager, &scene.world.generator, root);
    InstanceManager sceneManager(&state, &scene.world.manager, &scene.world.generator, scene.sceneRoot);
    EXPECT_EQ(root, sceneManager.getTopmostInstanceRoot());
    EXPECT_EQ(scene.sceneRoot, sceneManager.getContextInstanceRoot());
    EXPECT_EQ(nullptr, scene.instances.getTopmostInstanceRoot());
}

} // namespace
} // namespace qz::engine::base::test
