#include "qz/engine/base/EnvHolder.h"

#include "qz/engine/base/EnvContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qz::engine::base;

std::vector<std::string> s_events;

// A small environment graph shaped like the application's: the script environment builds
// on the module and resource-base environments, which both build on the tree-base one.

struct TreeBaseEnv
{
    void* luaState = nullptr;
};

struct ModuleEnv
{
    ~ModuleEnv() { s_events.push_back("module record"); }
    void* list = nullptr;
    TreeBaseEnv treeBase; // copy taken when the record was built
    std::tuple<TreeBaseEnv*> parentEnvs;
};

struct ResourceBaseEnv
{
    void* platformModule = nullptr;
    TreeBaseEnv treeBase;
    std::tuple<TreeBaseEnv*> parentEnvs;
};

struct ScriptEnv
{
    void* scriptModule = nullptr;
    std::tuple<ModuleEnv*, ResourceBaseEnv*, TreeBaseEnv*> parentEnvs;
};

class TreeBaseHolder : public EnvHolder<TreeBaseHolder, TreeBaseEnv>
{
public:
    using EnvHolder::EnvHolder;
    ~TreeBaseHolder() { s_events.push_back("tree-base"); }
};

class ModuleHolder : public EnvHolder<ModuleHolder, ModuleEnv, TreeBaseHolder>
{
public:
    using EnvHolder::EnvHolder;
    ~ModuleHolder() { s_events.push_back("module"); }
};

class ResourceBaseHolder : public EnvHolder<ResourceBaseHolder, ResourceBaseEnv, TreeBaseHolder>
{
public:
    using EnvHolder::EnvHolder;
    ~ResourceBaseHolder() { s_events.push_back("resource-base"); }
};

class ScriptHolder : public EnvHolder<ScriptHolder, ScriptEnv, ModuleHolder, ResourceBaseHolder, TreeBaseHolder>
{
public:
    using EnvHolder::EnvHolder;
    ~ScriptHolder() { s_events.push_back("script"); }
};

/// The application's top holders of the three base environments.
struct BaseEnvironments
{
    BaseEnvironments()
    {
        auto* treeBaseEnv = new TreeBaseEnv;
        treeBase = new TreeBaseHolder(treeBaseEnv, nullptr);
        auto* moduleEnv = new ModuleEnv;
        moduleEnv->treeBase.luaState = treeBaseEnv->luaState;
        moduleEnv->parentEnvs = {treeBaseEnv};
        module = new ModuleHolder(moduleEnv, nullptr);
        auto* resourceBaseEnv = new ResourceBaseEnv;
        resourceBaseEnv->parentEnvs = {treeBaseEnv};
        resourceBase = new ResourceBaseHolder(resourceBaseEnv, nullptr);
    }
    ~BaseEnvironments()
    {
        delete treeBase;
        delete resourceBase;
        delete module;
    }

    ScriptHolder* makeScriptHolder() const
    {
        auto* env = new ScriptEnv;
        env->parentEnvs = {module->getEnv(), resourceBase->getEnv(), treeBase->getEnv()};
        return new ScriptHolder(env, nullptr);
    }

    TreeBaseHolder* treeBase;
    ModuleHolder* module;
    ResourceBaseHolder* resourceBase;
};

std::vector<const EnvHolderBase*> filledSlots(const EnvTable& table)
{
    std::vector<const EnvHolderBase*> filled;
    for (const EnvHolderBase* slot : table.slots)
        if (slot != nullptr)
            filled.push_back(slot);
    return filled;
}

TEST(EnvHolderTest, TopHolderOwnsItsTableAndRecordOthersOwnNeither)
{
    BaseEnvironments base;
    const ModuleHolder& module = *base.module;
    EXPECT_TRUE(module.ownsTable());
    const TreeBaseHolder* parent = module.getParent<0>();
    EXPECT_FALSE(parent->ownsTable());
    EXPECT_EQ(parent->getTable(), module.getTable());
    EXPECT_EQ(parent->getEnv(), base.treeBase->getEnv());
    EXPECT_EQ(filledSlots(*module.getTable()).size(), 2u);
    EXPECT_EQ(getEnvPointer<ModuleHolder>(*module.getTable()), &module);
    EXPECT_EQ(getEnvPointer<TreeBaseHolder>(*module.getTable()), parent);
    EXPECT_EQ(module.getTable()->slots[0], nullptr);

    // Only the top holder's record goes with it: the tree-base record stays with its own
    // top holder.
    s_events.clear();
    delete base.module;
    base.module = nullptr;
    EXPECT_EQ(s_events, (std::vector<std::string>{"module", "tree-base", "module record"}));
}

TEST(EnvHolderTest, TableHoldsOneHolderPerTypeTheNearestWhereBranchesMeet)
{
    BaseEnvironments base;
    ScriptHolder* script = base.makeScriptHolder();
    const EnvTable& table = *script->getTable();

    EXPECT_EQ(filledSlots(table).size(), 4u);
    EXPECT_EQ(getEnvPointer<ScriptHolder>(table), script);
    EXPECT_EQ(getEnvPointer<ModuleHolder>(table), script->getParent<0>());
    EXPECT_EQ(getEnvPointer<ResourceBaseHolder>(table), script->getParent<1>());
    // Three tree-base holders were built; the script's own one holds the slot.
    EXPECT_EQ(getEnvPointer<TreeBaseHolder>(table), script->getParent<2>());
    EXPECT_NE(script->getParent<0>()->getParent<0>(), script->getParent<2>());
    EXPECT_EQ(script->getParent<0>()->getParent<0>()->getTable(), &table);

    // From any holder of the environment, every other is one indexed read away.
    const EnvTable& seenFromModule = *getEnvPointer<ModuleHolder>(table)->getTable();
    EXPECT_EQ(getEnvPointer<ScriptHolder>(seenFromModule), script);
    EXPECT_FALSE(hasEnvPointer<ScriptHolder>(*base.module->getTable()));

    s_events.clear();
    delete script;
    EXPECT_EQ(s_events, (std::vector<std::string>{"script", "tree-base", "resource-base", "tree-base", "module",
                                                  "tree-base"}));
}

TEST(EnvHolderTest, ParentFieldsSetLaterAreSeenThroughTheParentPointer)
{
    BaseEnvironments base;
    ScriptHolder* script = base.makeScriptHolder();
    int luaState = 0;
    base.treeBase->getEnv()->luaState = &luaState;

    const EnvTable& table = *script->getTable();
    EXPECT_EQ(getEnvPointer<TreeBaseHolder>(table)->getEnv()->luaState, &luaState);
    EXPECT_EQ(getEnvPointer<ModuleHolder>(table)->getEnv()->treeBase.luaState, nullptr);
    EXPECT_EQ(std::get<0>(getEnvPointer<ModuleHolder>(table)->getEnv()->parentEnvs)->luaState, &luaState);
    delete script;
}

TEST(EnvHolderTest, HoldersAreFoundByNameThenEveryOtherByType)
{
    BaseEnvironments base;
    ScriptHolder* script = base.makeScriptHolder();
    EnvContext root(nullptr, "Root");
    std::unique_ptr<EnvContext> state(root.createChild("GameState"));
    const char* names[] = {"qz::engine::base::treebase::EnvPointer", "qz::engine::base::resourcebase::EnvPointer",
                           "qz::engine::module::EnvPointer", "qz::script::EnvPointer"};
    EnvHolderBase* holders[] = {base.treeBase, base.resourceBase, base.module, script};
    for (std::size_t i = 0; i < std::size(names); ++i)
        addEnvPointer(&root, names[i], holders[i]);

    auto* found = static_cast<ScriptHolder*>(findEnvPointer(state.get(), "qz::script::EnvPointer"));
    ASSERT_EQ(found, script);
    EXPECT_EQ(getEnvPointer<ModuleHolder>(*found->getTable())->getEnv(), base.module->getEnv());

    for (std::size_t i = std::size(names); i-- > 0;)
        removeEnvPointer(&root, names[i]);
    EXPECT_EQ(root.getNumOwnEnvPointers(), 0u);
    delete script;
}

} // namespace
