#include "qz/engine/base/EnvContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qz::engine::base;

int s_objects[4];
void* const A = &s_objects[0];
void* const B = &s_objects[1];
void* const C = &s_objects[2];
void* const D = &s_objects[3];

TEST(EnvContextTest, NamesAreRemovedOnlyInReverseOrder)
{
    EnvContext context(nullptr, "Test");
    context.removeEnvPointer("A");
    EXPECT_EQ(context.getNumOwnEnvPointers(), 0u);

    addEnvPointer(&context, "A", A);
    addEnvPointer(&context, "B", B);
    removeEnvPointer(&context, "A");
    EXPECT_EQ(context.getNumOwnEnvPointers(), 2u);
    EXPECT_EQ(findEnvPointer(&context, "A"), A);
    removeEnvPointer(&context, "B");
    removeEnvPointer(&context, "A");
    EXPECT_EQ(context.getNumOwnEnvPointers(), 0u);
    EXPECT_EQ(findEnvPointer(&context, "A"), nullptr);

    addEnvPointer(nullptr, "A", A);
    EXPECT_EQ(findEnvPointer(nullptr, "A"), nullptr);
}

TEST(EnvContextTest, NearerAndOlderEntriesWin)
{
    EnvContext root(nullptr, "Root");
    std::unique_ptr<EnvContext> state(root.createChild("GameState"));
    std::unique_ptr<EnvContext> scene(state->createChild("Scene"));
    addEnvPointer(&root, "qz::engine::base::EnvPointer", A);
    addEnvPointer(&root, "qz::script::EnvPointer", B);
    addEnvPointer(&root, "qz::script::EnvPointer", D);
    addEnvPointer(scene.get(), "qz::engine::base::EnvPointer", C);

    struct Case
    {
        const EnvContext* context;
        const char* name;
        void* found;
    } cases[] = {
        {scene.get(), "qz::engine::base::EnvPointer", C},
        {state.get(), "qz::engine::base::EnvPointer", A},
        {&root, "qz::engine::base::EnvPointer", A},
        {scene.get(), "qz::script::EnvPointer", B}, // the older of the two in the root
        {scene.get(), "qz::engine::base::Env", nullptr},
        {scene.get(), "", nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(findEnvPointer(c.context, c.name), c.found) << c.context->getName().getChars() << " " << c.name;
        EXPECT_EQ(c.context->findEnvPointerByName(qz::string::DynamicString(c.name)), c.found) << c.name;
    }
}

TEST(EnvContextTest, VisibleEntriesRunFromTheContextUpToTheRoot)
{
    EnvContext root(nullptr, "Root");
    std::unique_ptr<EnvContext> child(root.createChild("Child"));
    root.addEnvPointer("rootFirst", A);
    root.addEnvPointer("rootSecond", B);
    child->addEnvPointer("own", C);

    ASSERT_EQ(child->getNumEnvPointers(), 3u);
    EXPECT_EQ(root.getNumEnvPointers(), 2u);
    const char* expected[] = {"own", "rootFirst", "rootSecond"};
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_STREQ(child->getEnvPointerEntry(i)->name.getChars(), expected[i]);
    EXPECT_EQ(child->getEnvPointerEntry(1)->object, A);
    EXPECT_TRUE(child->getEnvPointerEntry(0)->name.isPermanent());
    EXPECT_EQ(child->getEnvPointerEntry(3), nullptr);
}

TEST(EnvContextTest, ContextsLeaveTheTreeWhenDestroyed)
{
    auto root = std::make_unique<EnvContext>(nullptr, "Root");
    EnvContext* game = root->createChild("GameState");
    EnvContext* editor = root->createChild("EditorState");
    EXPECT_EQ(root->getNumChildren(), 2u);
    EXPECT_EQ(root->getChild(1), editor);
    EXPECT_EQ(game->getParent(), root.get());

    delete game;
    EXPECT_EQ(root->getNumChildren(), 1u);
    EXPECT_EQ(root->getChild(0), editor);

    // A child that outlives its parent becomes a root instead of searching freed memory.
    root->addEnvPointer("gone", A);
    root.reset();
    EXPECT_EQ(editor->getParent(), nullptr);
    EXPECT_EQ(editor->findEnvPointer("gone"), nullptr);
    delete editor;
}

TEST(EnvContextTest, TheGlobalContextIsTheRootOfTheApplication)
{
    EnvContext& global = getGlobalEnvContext();
    EXPECT_EQ(&global, &getGlobalEnvContext());
    EXPECT_STREQ(global.getName().getChars(), "GlobalEnvContext");
    EXPECT_EQ(global.getParent(), nullptr);

    std::unique_ptr<EnvContext> state(global.createChild("EditorState"));
    addEnvPointer(&global, "qz::engine::module::EnvPointer", A);
    EXPECT_EQ(findEnvPointer(state.get(), "qz::engine::module::EnvPointer"), A);
    removeEnvPointer(&global, "qz::engine::module::EnvPointer");
    EXPECT_EQ(findEnvPointer(state.get(), "qz::engine::module::EnvPointer"), nullptr);
}

} // namespace
