#include "LuaTestSupport.h"
#include "TreeTestNodes.h"

#include "qz/engine/base/objectbase/IGUIDResolver.h"
#include "qz/engine/base/treebase/ObjectPropertyScript.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qz::engine::base::treebase::test {

namespace {

std::string guidText(const GUID& guid)
{
    char text[64];
    guid.format(text, sizeof text);
    return text;
}

class TreeNodePropertyScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        holder = world.create<HandleHolderTestNode>();
        ASSERT_NE(nullptr, holder);
        holder->setName(qz::string::DynamicString("holder"));
    }

    std::string lineOf(std::int32_t index, const char* variable = "type")
    {
        qz::string::TemporaryHeapString text;
        ObjectPropertyScript::writePropertyLine(world.manager, *holder->getProperty(index), *holder, variable, text);
        return text.isEmpty() ? std::string() : std::string(text.getChars());
    }

    TreeTestWorld world;
    HandleHolderTestNode* holder = nullptr;
    ObjectPropertyScript script;
};

TEST_F(TreeNodePropertyScript, NoneGUIDSetsTheNoneHandleAndCountsAsFound)
{
    holder->target = holder->getUnifiedHandle();
    holder->setPropertyFlags(HandleHolderTestNode::TARGET, AbstractEditableObjectTreeNode::PROPERTY_NOT_INHERITED);
    script.setPropertyGUID(*holder, HandleHolderTestNode::TARGET, GUID_NONE, true);
    EXPECT_TRUE(script.resolveGUIDs(world.manager, *holder));
    EXPECT_EQ(handle::UH_NONE, holder->target);
    EXPECT_EQ(0u, holder->getPropertyFlags(HandleHolderTestNode::TARGET));
    EXPECT_EQ(0u, script.getPendingSingleCount());
}

TEST_F(TreeNodePropertyScript, FoundGUIDSetsTheHandleAndAMissingOneLeavesTheValue)
{
    TreeTestNode* target = world.createNode();
    script.setPropertyGUID(*holder, HandleHolderTestNode::TARGET, target->getGUID(), false);
    holder->changedProperties.clear();
    EXPECT_TRUE(script.resolveGUIDs(world.manager, *holder));
    EXPECT_EQ(target->getUnifiedHandle(), holder->target);
    EXPECT_EQ(1u, std::count(holder->changedProperties.begin(), holder->changedProperties.end(),
                             HandleHolderTestNode::TARGET));

    script.setPropertyGUID(*holder, HandleHolderTestNode::TARGET, GUID::makeSequential(3, 999, false), true);
    EXPECT_FALSE(script.resolveGUIDs(world.manager, *holder));
    EXPECT_EQ(target->getUnifiedHandle(), holder->target);
    ASSERT_FALSE(world.logger.lines.empty());
    EXPECT_EQ("qz::engine::base::treebase::ObjectPropertyScript::resolveGUIDs - Invalid GUID given for holder "
              "property Target (see property script)",
              world.logger.lines.back());
}

TEST_F(TreeNodePropertyScript, GUIDsNoTableHoldsFallBackToTheExternalResolvers)
{
    // The object lives in another world's manager, which only the resolver knows.
    TreeTestWorld elsewhere;
    TreeTestNode* outside = elsewhere.createNode();
    struct Resolver : objectbase::IGUIDResolver
    {
        IEditableObjectTreeNode* node = nullptr;
        IEditableObjectTreeNode* resolveGUID(const GUID& guid) override
        {
            return guid == node->getGUID() ? node : nullptr;
        }
    } resolver;
    resolver.node = outside;
    script.setPropertyGUID(*holder, HandleHolderTestNode::TARGET, outside->getGUID(), false);
    EXPECT_FALSE(script.resolveGUIDs(world.manager, *holder));

    world.manager.addGUIDResolver(&resolver);
    script.setPropertyGUID(*holder, HandleHolderTestNode::TARGET, outside->getGUID(), false);
    EXPECT_TRUE(script.resolveGUIDs(world.manager, *holder));
    EXPECT_EQ(outside->getUnifiedHandle(), holder->target);
    world.manager.removeGUIDResolver(&resolver);
}

TEST_F(TreeNodePropertyScript, ArrayKeepsTheFoundHandlesInOrderAndEmptyWhenNoneIsFound)
{
    TreeTestNode* first = world.createNode();
    TreeTestNode* second = world.createNode();
    const GUID missing = GUID::makeSequential(3, 998, false);
    lua_State* L = world.lua();
    for (const GUID& guid : {second->getGUID(), missing, first->getGUID()})
        qz::script::pushValueCopy(L, guid);
    lua_createtable(L, 3, 0);
    for (int i = 3; i >= 1; --i)
    {
        lua_pushvalue(L, -1 - i);
        lua_rawseti(L, -2, 4 - i);
    }
    script.setPropertyGUIDArray(L, *holder, HandleHolderTestNode::TARGETS, -1, false);
    lua_pop(L, 4);
    EXPECT_FALSE(script.resolveGUIDs(world.manager, *holder));
    ASSERT_EQ(2u, holder->targets.getSize());
    EXPECT_EQ(second->getUnifiedHandle(), holder->targets[0]);
    EXPECT_EQ(first->getUnifiedHandle(), holder->targets[1]);

    lua_createtable(L, 1, 0);
    qz::script::pushValueCopy(L, missing);
    lua_rawseti(L, -2, 1);
    script.setPropertyGUIDArray(L, *holder, HandleHolderTestNode::TARGETS, -1, false);
    lua_pop(L, 1);
    EXPECT_FALSE(script.resolveGUIDs(world.manager, *holder));
    EXPECT_TRUE(holder->targets.isEmpty());
}

/// Lua entry for the array recorder, as a type's script function would call it.
ObjectPropertyScript* s_script = nullptr;
HandleHolderTestNode* s_holder = nullptr;
int setGUIDArrayLua(lua_State* L)
{
    s_script->setPropertyGUIDArray(L, *s_holder, HandleHolderTestNode::TARGETS, 1, false);
    return 0;
}

TEST_F(TreeNodePropertyScript, ArrayWithAValueThatIsNoGUIDRaisesAndRecordsNothing)
{
    s_script = &script;
    s_holder = holder;
    lua_State* L = world.lua();
    lua_pushcfunction(L, &setGUIDArrayLua);
    lua_setglobal(L, "setGUIDArray");
    EXPECT_EQ("qz::engine::base::treebase::ObjectPropertyScript::setPropertyGUIDArray - Invalid type, expecting GUID",
              runLua(L, "setGUIDArray({GUID_NONE, 5})"));
    EXPECT_EQ("", runLua(L, "setGUIDArray({GUID_NONE})"));
    EXPECT_EQ(1u, script.getPendingArrayCount());
    clearLuaGlobals(L, {"setGUIDArray"});
}

TEST_F(TreeNodePropertyScript, IndexWithoutAHandlePropertyRecordsNothing)
{
    script.setPropertyGUID(*holder, TreeTestNode::COUNT, GUID_NONE, false);
    EXPECT_EQ(0u, script.getPendingSingleCount());
    ASSERT_FALSE(world.logger.lines.empty());
    EXPECT_EQ("qz::engine::base::treebase::ObjectPropertyScript::setPropertyGUID - No UH property with index \"8\" "
              "found",
              world.logger.lines.back());
}

TEST_F(TreeNodePropertyScript, PlainPropertyLineCallsTheSetter)
{
    holder->count = 12;
    EXPECT_EQ("  type:setCount(12)", lineOf(TreeTestNode::COUNT));
    holder->label = qz::string::DynamicString("say \"hi\"");
    EXPECT_EQ("  type:setLabel(\"say \\\"hi\\\"\")", lineOf(TreeTestNode::LABEL));
}

TEST_F(TreeNodePropertyScript, HandleOfATypeIsPrecededByItsLastKnownName)
{
    // Types live in a state's manager, below the application's.
    handle::UHTables stateHandles(&world.handles, handle::DEFAULT_LEVEL_OF_KIND, &world.logger);
    stateHandles.setAttached(true);
    objectbase::ObjectManager state(&world.manager, &stateHandles, &handle::DEFAULT_LEVEL_OF_KIND, &world.generator,
                                    &world.logger);
    auto* env = new BaseEnv;
    env->objectManager = &state;
    env->identityManager = &state;
    EnvPointer stateEnvironment(env, nullptr);
    objectbase::ObjectFactory<TypeTestNode, EnvPointer> typeFactory(&stateEnvironment, nullptr, false);
    state.registerFactory(&typeFactory);

    auto* door = dynamic_cast<TypeTestNode*>(state.createObject(TypeTestNode::getStaticObjectClass()->getClassId()));
    ASSERT_NE(nullptr, door);
    door->setName(qz::string::DynamicString("door"));
    holder->target = door->getUnifiedHandle();
    const std::string guid = guidText(door->getGUID());
    qz::string::TemporaryHeapString text;
    ObjectPropertyScript::writePropertyLine(state, *holder->getProperty(HandleHolderTestNode::TARGET), *holder, "type",
                                            text);
    EXPECT_EQ("  typeManager:setLastKnownNameForGUID(" + guid + ", \"door\");\r\n" +
                  "  type:setPropertyGUID(type.PropertyTarget, " + guid + ") -- door",
              std::string(text.getChars()));
    state.deleteObject(door);

    holder->target = handle::UH_NONE;
    EXPECT_EQ("  type:setPropertyGUID(type.PropertyTarget, GUID_NONE)", lineOf(HandleHolderTestNode::TARGET));
}

TEST_F(TreeNodePropertyScript, HandleArrayLinesListOneHandlePerLine)
{
    EXPECT_EQ("  type:setPropertyGUIDArray(type.PropertyTargets, {})", lineOf(HandleHolderTestNode::TARGETS));

    ResourceTestNode* texture = world.create<ResourceTestNode>();
    texture->setName(qz::string::DynamicString("rock\nlua()"));
    texture->filename = qz::string::DynamicString("data/rock.tga");
    TreeTestNode* plain = world.createNode();
    holder->targets.pushBack(texture->getUnifiedHandle());
    const std::string textureGUID = guidText(texture->getGUID());
    EXPECT_EQ("  resourceManager:setLastKnownNameForGUID(" + textureGUID + ", \"rock\\010lua()\");\r\n" +
                  "  resourceManager:setLastKnownFilenameForGUID(" + textureGUID + ", \"data/rock.tga\");\r\n" +
                  "  type:setPropertyGUIDArray(type.PropertyTargets, {" + textureGUID + "}) -- rock lua()",
              lineOf(HandleHolderTestNode::TARGETS));

    holder->targets.clear();
    holder->targets.pushBack(plain->getUnifiedHandle());
    holder->targets.pushBack(handle::UH_NONE);
    const std::string plainGUID = guidText(plain->getGUID());
    // A plain node of kind 1 counts as a resource: its name line comes first.
    EXPECT_EQ("  resourceManager:setLastKnownNameForGUID(" + plainGUID + ", \"\");\r\n" +
                  "  type:setPropertyGUIDArray(type.PropertyTargets, \r\n    {" + plainGUID + ",  -- \r\n    GUID_NONE})",
              lineOf(HandleHolderTestNode::TARGETS));
}

} // namespace

} // namespace qz::engine::base::treebase::test
