#include "TreeTestNodes.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/treebase/IDirtyObjectListener.h"

#include "../objectbase/ReflectTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::base::treebase::test {

namespace {

using objectbase::CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS;
using objectbase::CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES;
using objectbase::CLASS_FLAG_CONSTRUCT_CALLED;
using objectbase::CLASS_FLAG_EDITOR_ABSTRACT;
using objectbase::CLASS_FLAG_EDITOR_HIDE;
using objectbase::CLASS_FLAG_HAS_GUID;
using objectbase::CLASS_FLAG_HAS_UH;
using objectbase::CLASS_FLAG_MAGIC_CHECK;
using objectbase::CLASS_FLAG_NO_SAVE;

class RecordingDirtyListener : public IDirtyObjectListener
{
public:
    void onObjectDirty(AbstractEditableObjectTreeNode* node) override { dirty.push_back(node); }
    void onComponentAdded(ComponentBase*) override {}
    void onComponentRemoved(ComponentBase*) override {}
    std::vector<AbstractEditableObjectTreeNode*> dirty;
};

TEST(TreeNode, ConstructedNodeHasOnlyMagicCheckAndNoIdentity)
{
    TreeTestNode node;
    EXPECT_EQ(CLASS_FLAG_MAGIC_CHECK, node.getFlags());
    EXPECT_EQ(GUID_NONE, node.getGUID());
    EXPECT_EQ(handle::UH_NONE, node.getUnifiedHandle());
    EXPECT_EQ(nullptr, node.getParent());
    EXPECT_EQ(-1, node.getChangedListIndex());
    EXPECT_EQ(nullptr, node.getErrorTagger());
    EXPECT_EQ(nullptr, node.getObjectManager());
}

TEST(TreeNode, InitializeCopiesNoSaveAndNoDiffSaveIntoThePropertyWords)
{
    TreeTestNode node;
    node.initialize();
    ASSERT_EQ(TreeTestNode::PROPERTY_COUNT, node.getNumProperties());
    EXPECT_NE(0u, node.getFlags() & CLASS_FLAG_CONSTRUCT_CALLED);
    EXPECT_NE(0u, node.getFlags() & CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS);
    for (std::int32_t i = 0; i < node.getNumProperties(); ++i)
    {
        const std::uint32_t flags = node.getProperty(i)->getFlags();
        std::uint32_t expected = 0;
        if ((flags & ObjectProperty::FLAG_NO_SAVE) != 0)
            expected |= AbstractEditableObjectTreeNode::PROPERTY_NO_SAVE;
        if ((flags & ObjectProperty::FLAG_NO_DIFF_SAVE) != 0)
            expected |= AbstractEditableObjectTreeNode::PROPERTY_NO_DIFF_SAVE;
        EXPECT_EQ(expected, node.getPropertyFlags(i)) << node.getProperty(i)->getName().getChars();
    }
    EXPECT_EQ(AbstractEditableObjectTreeNode::PROPERTY_NO_SAVE, node.getPropertyFlags(TreeTestNode::SECRET));
    EXPECT_EQ(AbstractEditableObjectTreeNode::PROPERTY_NO_DIFF_SAVE, node.getPropertyFlags(TreeTestNode::LOCAL));
    EXPECT_EQ(0u, node.getPropertyFlags(TreeTestNode::HEALTH));
}

TEST(TreeNode, PropertyWordsOutsideTheClassReadZeroAndIgnoreWrites)
{
    TreeTestNode node;
    node.initialize();
    node.setPropertyFlags(-1, 0xFFFFFFFFu);
    node.setPropertyFlags(TreeTestNode::PROPERTY_COUNT, 0xFFFFFFFFu);
    EXPECT_EQ(0u, node.getPropertyFlags(-1));
    EXPECT_EQ(0u, node.getPropertyFlags(TreeTestNode::PROPERTY_COUNT));
    // Before initialize there are no words at all.
    TreeTestNode fresh;
    EXPECT_EQ(0u, fresh.getPropertyFlags(0));
}

TEST(TreeNode, EveryNodeStartsWithTheSevenNodePropertiesInOrder)
{
    TreeTestNode node;
    const char* names[] = {"Guid", "ClassName", "ReferenceString", "Errors", "Warnings", "ChildErrorsExist",
                           "ChildWarningsExist"};
    for (std::int32_t i = 0; i < 7; ++i)
    {
        ASSERT_NE(nullptr, node.getProperty(i));
        EXPECT_STREQ(names[i], node.getProperty(i)->getName().getChars());
        EXPECT_EQ(node.getProperty(i), node.findPropertyByName(qz::string::DynamicString(names[i])));
    }
    EXPECT_EQ(nullptr, node.getProperty(-1));
    EXPECT_EQ(nullptr, node.getProperty(node.getNumProperties()));
    EXPECT_EQ(nullptr, node.findPropertyByName(qz::string::DynamicString("Missing")));
    EXPECT_STREQ("TreeTestNode", node.getClassName().getChars());
    // ClassName reads the class; the error counts read 0 without an error tagger.
    EXPECT_STREQ("TreeTestNode", node.getProperty(1)->getDynamicString(&node).getChars());
    EXPECT_EQ(0, node.getProperty(3)->getInt(&node));
    EXPECT_EQ(0, node.getProperty(4)->getInt(&node));
    EXPECT_FALSE(node.getProperty(5)->getBool(&node));
    EXPECT_FALSE(node.getProperty(6)->getBool(&node));
}

TEST(TreeNode, SetFlagsKeepsMagicCheckAndConstructCalledAsTheyWere)
{
    TreeTestNode node;
    node.setFlags(0);
    EXPECT_EQ(CLASS_FLAG_MAGIC_CHECK, node.getFlags());
    node.setFlags(CLASS_FLAG_CONSTRUCT_CALLED | CLASS_FLAG_NO_SAVE);
    EXPECT_EQ(CLASS_FLAG_MAGIC_CHECK | CLASS_FLAG_NO_SAVE, node.getFlags());

    node.initialize();
    node.setFlags(0);
    EXPECT_EQ(CLASS_FLAG_MAGIC_CHECK | CLASS_FLAG_CONSTRUCT_CALLED, node.getFlags());

    TreeTestNode copy;
    node.setFlags(CLASS_FLAG_EDITOR_HIDE);
    copy.copyFlagsFrom(node);
    EXPECT_EQ(CLASS_FLAG_MAGIC_CHECK | CLASS_FLAG_EDITOR_HIDE, copy.getFlags());
}

TEST(TreeNode, StringFlagsParseNodeFlagNames)
{
    struct Case
    {
        const char* text;
        bool replace;
        std::uint32_t before;
        std::uint32_t after;
    };
    const std::uint32_t magic = CLASS_FLAG_MAGIC_CHECK;
    const Case cases[] = {
        {"EditorAbstract|Remove_EditorAbstract", false, magic, magic},
        {"EditorAbstract|Remove_EditorAbstract", false, magic | CLASS_FLAG_EDITOR_ABSTRACT, magic},
        {"EditorAbstract|EditorHint_Icon_Component", false, magic, magic | CLASS_FLAG_EDITOR_ABSTRACT},
        {"Editor_DevDebug|EditorHide", false, magic, magic | CLASS_FLAG_EDITOR_HIDE},
        {"AllowMultipleInstances|Remove_AllowMultipleInstances", false, magic, magic},
        {"EditorHide", false, magic | CLASS_FLAG_NO_SAVE, magic | CLASS_FLAG_NO_SAVE | CLASS_FLAG_EDITOR_HIDE},
        // Replacing starts from nothing: MagicCheck is gone too unless named.
        {"EditorHide", true, magic | CLASS_FLAG_NO_SAVE, CLASS_FLAG_EDITOR_HIDE},
        {"NoSuchFlag|editorhide", false, magic, magic},
    };
    for (const Case& c : cases)
    {
        TreeTestNode node;
        node.setFlags(c.before);
        node.setStringFlags(c.text, c.replace);
        EXPECT_EQ(c.after, node.getFlags()) << c.text << " replace " << c.replace;
        EXPECT_STREQ(c.text, node.getStringFlags().getChars());
    }
}

TEST(TreeNode, EmptyStringFlagsChangeNeitherWordNorText)
{
    TreeTestNode node;
    node.initialize();
    node.setStringFlags("EditorHide|AllowMultipleInstances", false);
    const std::uint32_t flags = node.getFlags();
    node.setStringFlags("", true);
    node.setStringFlags(nullptr, true);
    EXPECT_EQ(flags, node.getFlags());
    EXPECT_STREQ("EditorHide|AllowMultipleInstances", node.getStringFlags().getChars());
    EXPECT_NE(0u, flags & CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES);
    // ConstructCalled survives a replacing parse.
    node.setStringFlags("NoSave", true);
    EXPECT_EQ(CLASS_FLAG_CONSTRUCT_CALLED | CLASS_FLAG_NO_SAVE,
              node.getFlags() & (CLASS_FLAG_CONSTRUCT_CALLED | CLASS_FLAG_NO_SAVE | CLASS_FLAG_EDITOR_HIDE));
}

TEST(TreeNode, DescriptionIsClassNameOptionalQuotedNameAndGUID)
{
    TreeTestNode unnamed;
    EXPECT_STREQ("TreeTestNode GUID_NONE", unnamed.getDescription().getChars());

    TreeTestWorld world;
    NamedTreeTestNode* named = world.createNamedNode();
    ASSERT_NE(nullptr, named);
    named->setName(qz::string::DynamicString("door"));
    const std::string guid = named->getGUIDString().getChars();
    EXPECT_EQ(0u, guid.rfind("GUID('0x", 0));
    EXPECT_EQ("NamedTreeTestNode \"door\" " + guid, std::string(named->getDescription().getChars()));
}

TEST(TreeNode, ManagerGivesHandleAndGeneratedGUIDWithoutHasGUID)
{
    TreeTestWorld world;
    TreeTestNode* node = world.createNode();
    ASSERT_NE(nullptr, node);
    EXPECT_NE(handle::UH_NONE, node->getUnifiedHandle());
    EXPECT_NE(GUID_NONE, node->getGUID());
    EXPECT_NE(0u, node->getFlags() & CLASS_FLAG_HAS_UH);
    EXPECT_EQ(0u, node->getFlags() & CLASS_FLAG_HAS_GUID);
    EXPECT_NE(0u, node->getFlags() & CLASS_FLAG_CONSTRUCT_CALLED);
    EXPECT_EQ(&world.manager, node->getObjectManager());
    EXPECT_EQ(nullptr, node->getSceneObjectManager());
    EXPECT_EQ(nullptr, node->getStateObjectManager());
    EXPECT_EQ(&objectbase::test::registeredState(), node->getLuaState());
}

TEST(TreeNode, SetGUIDReKeysTheNodeInItsManagerAndSetsHasGUID)
{
    TreeTestWorld world;
    TreeTestNode* node = world.createNode();
    ASSERT_NE(nullptr, node);
    const GUID oldGUID = node->getGUID();
    const GUID newGUID = GUID::makeSequential(7, 4242, false);
    node->changedProperties.clear();

    node->setGUID(newGUID);
    EXPECT_EQ(newGUID, node->getGUID());
    EXPECT_EQ(node, world.manager.getObjectByGUID(newGUID));
    EXPECT_EQ(nullptr, world.manager.getObjectByGUID(oldGUID));
    EXPECT_NE(0u, node->getFlags() & CLASS_FLAG_HAS_GUID);
    ASSERT_FALSE(node->changedProperties.empty());
    EXPECT_EQ(0, node->changedProperties.front());

    // The same GUID again reaches nobody.
    node->changedProperties.clear();
    node->setGUID(newGUID);
    EXPECT_TRUE(node->changedProperties.empty());
}

TEST(TreeNode, SetNameRenamesThroughTheManagersNameIndex)
{
    TreeTestWorld world;
    NamedTreeTestNode* node = world.createNamedNode();
    ASSERT_NE(nullptr, node);
    node->setName(qz::string::DynamicString("gate"));
    EXPECT_STREQ("gate", node->getName().getChars());
    EXPECT_EQ(node, world.manager.findObjectByName(qz::string::DynamicString("gate")));
    node->setName(qz::string::DynamicString("door"));
    EXPECT_EQ(nullptr, world.manager.findObjectByName(qz::string::DynamicString("gate")));
    EXPECT_EQ(node, world.manager.findObjectByName(qz::string::DynamicString("door")));

    // An unnamed class keeps no name whatever it is given.
    TreeTestNode* unnamed = world.createNode();
    unnamed->setName(qz::string::DynamicString("ignored"));
    EXPECT_TRUE(unnamed->getName().isEmpty());
    EXPECT_FALSE(unnamed->hasName());
}

TEST(TreeNode, KeepsOnlyTheFirstDirtyObjectListener)
{
    TreeTestNode node;
    RecordingDirtyListener first;
    RecordingDirtyListener second;
    node.addDirtyObjectListener(&first);
    node.addDirtyObjectListener(&second);
    EXPECT_TRUE(node.hasDirtyObjectListener(&first));
    EXPECT_FALSE(node.hasDirtyObjectListener(&second));
    node.notifyDirtyObjectListener();
    EXPECT_EQ(1u, first.dirty.size());
    EXPECT_TRUE(second.dirty.empty());

    node.removeDirtyObjectListener(&second);
    EXPECT_TRUE(node.hasDirtyObjectListener(&first));
    node.removeDirtyObjectListener(&first);
    node.notifyDirtyObjectListener();
    EXPECT_EQ(1u, first.dirty.size());
    node.addDirtyObjectListener(&second);
    EXPECT_TRUE(node.hasDirtyObjectListener(&second));
}

TEST(TreeNode, IsOfClassAnswersForItsOwnClassAndAncestorsOnly)
{
    NamedTreeTestNode node;
    EXPECT_TRUE(node.isOfClass(NamedTreeTestNode::getStaticObjectClass()));
    EXPECT_TRUE(node.isOfClass(TreeTestNode::getStaticObjectClass()));
    EXPECT_TRUE(node.isOfClass(AbstractEditableObjectTreeNode::getStaticObjectClass()));
    EXPECT_TRUE(node.isOfClass(objectbase::IObject::getStaticObjectClass()));
    TreeTestNode parent;
    EXPECT_FALSE(parent.isOfClass(NamedTreeTestNode::getStaticObjectClass()));
    EXPECT_EQ(node.getObjectClass(), node.getRepresentedObjectClass());
}

} // namespace

} // namespace qz::engine::base::treebase::test
