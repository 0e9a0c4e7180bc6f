#include "TreeTestNodes.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qz::engine::base::treebase::test {

namespace {

using streambase::ObjectInputStream;
using streambase::ObjectOutputStream;

constexpr std::int32_t BY_NAME = streambase::NAMING_BY_NAME;
constexpr std::int32_t BY_INDEX = streambase::NAMING_BY_INDEX;
constexpr std::int32_t CHANGED_BY_NAME = streambase::NAMING_CHANGED_BY_NAME;

const char* const READ_SOURCE = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::readProperty - ";

/// One property record written by hand in the layout of a given file version.
struct Record
{
    const char* name;
    std::uint8_t type;
    std::vector<std::uint8_t> value;
};

std::vector<std::uint8_t> floatBytes(float value)
{
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<std::uint8_t> intBytes(std::int32_t value)
{
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<std::uint8_t> textBytes(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length, 'x');
    bytes.push_back(0);
    return bytes;
}

/// A finished by-name stream of the records as a file of that version lays them out: the
/// count as 32 bits in versions 1 to 15, sizes from version 7 on, one byte up to version 10.
std::vector<std::uint8_t> buildStream(std::int32_t version, const std::vector<Record>& records)
{
    ObjectOutputStream out(BY_NAME, nullptr);
    if (version >= 1 && version <= 15)
        out.write32(static_cast<std::uint32_t>(records.size()));
    else
        out.write8(static_cast<std::uint8_t>(records.size()));
    for (const Record& record : records)
    {
        out.writeString(qz::string::DynamicString(record.name));
        out.write8(record.type);
        const auto size = static_cast<std::uint32_t>(record.value.size());
        if (version == 0 || version >= 11)
        {
            if (size < 128)
            {
                out.write8(static_cast<std::uint8_t>(size));
            }
            else
            {
                out.write8(static_cast<std::uint8_t>((size & 0x7F) | 0x80));
                out.write8(static_cast<std::uint8_t>(size >> 7));
            }
        }
        else if (version >= 7)
        {
            out.write8(static_cast<std::uint8_t>(size));
        }
        out.writeBytes(record.value.data(), size);
    }
    out.finalize();
    return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
}

std::vector<std::uint8_t> finish(ObjectOutputStream& out)
{
    out.finalize();
    return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
}

class TreeNodeStream : public ::testing::Test
{
protected:
    TreeTestNode* makeNode()
    {
        TreeTestNode* node = world.createNode();
        EXPECT_NE(nullptr, node);
        return node;
    }

    /// Reads the properties of bytes into node and returns readProperties' answer.
    bool readInto(TreeTestNode& node, const std::vector<std::uint8_t>& bytes, std::int32_t namingMode,
                  std::int32_t version = 0, std::int32_t purpose = 0)
    {
        ObjectInputStream in(namingMode, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        in.setVersion(version);
        in.setPurpose(purpose);
        in.setLogger(&logger);
        const bool result = node.readProperties(in, false);
        lastError = in.hasError();
        return result;
    }

    TreeTestWorld world;
    qz::sys::test::RecordingLogger logger;
    bool lastError = false;
};

TEST_F(TreeNodeStream, UnknownChunkedPropertyIsLoggedAndSkippedAndTheNextStillReads)
{
    TreeTestNode* node = makeNode();
    const auto bytes = buildStream(0, {{"Missing", ObjectProperty::TYPE_FLOAT, floatBytes(5.0f)},
                                       {"Health", ObjectProperty::TYPE_FLOAT, floatBytes(42.0f)}});
    EXPECT_FALSE(readInto(*node, bytes, BY_NAME));
    EXPECT_FLOAT_EQ(42.0f, node->health);
    ASSERT_EQ(1u, logger.lines.size());
    EXPECT_EQ(std::string(READ_SOURCE) + "No property with name \"Missing\" for \"TreeTestNode\" found: ignoring data",
              logger.lines[0]);
}

TEST_F(TreeNodeStream, ChangedTypeCodeIsLoggedAndSkippedAndTheNextStillReads)
{
    TreeTestNode* node = makeNode();
    const auto bytes = buildStream(0, {{"Health", ObjectProperty::TYPE_INT, intBytes(7)},
                                       {"Count", ObjectProperty::TYPE_INT, intBytes(3)}});
    EXPECT_FALSE(readInto(*node, bytes, BY_NAME));
    EXPECT_FLOAT_EQ(10.0f, node->health);
    EXPECT_EQ(3, node->count);
    ASSERT_EQ(1u, logger.lines.size());
    EXPECT_EQ(std::string(READ_SOURCE) + "Property Health type for \"TreeTestNode\" has changed: ignoring data",
              logger.lines[0]);
}

TEST_F(TreeNodeStream, OldVersionsReadTheirCountAndSizeForms)
{
    // A skipped 200-byte value needs a two-byte size, which only the variable form has;
    // up to version 10 the sizes are one byte, so the skipped value there is short.
    struct Case
    {
        std::int32_t version;
        std::size_t skippedLength;
    };
    const Case cases[] = {{0, 200}, {8, 100}, {10, 100}, {12, 200}, {15, 200}, {16, 200}};
    for (const Case& c : cases)
    {
        TreeTestNode* node = makeNode();
        logger.lines.clear();
        const auto bytes = buildStream(c.version, {{"Gone", ObjectProperty::TYPE_TEMPORARY_HEAP_STRING,
                                                    textBytes(c.skippedLength)},
                                                   {"Health", ObjectProperty::TYPE_FLOAT, floatBytes(33.0f)},
                                                   {"Count", ObjectProperty::TYPE_INT, intBytes(9)}});
        EXPECT_FALSE(readInto(*node, bytes, BY_NAME, c.version)) << "version " << c.version;
        EXPECT_FLOAT_EQ(33.0f, node->health) << "version " << c.version;
        EXPECT_EQ(9, node->count) << "version " << c.version;
        EXPECT_FALSE(lastError) << "version " << c.version;
        EXPECT_EQ(1u, logger.lines.size()) << "version " << c.version;
    }
}

TEST_F(TreeNodeStream, VersionSixHasNoSizesAndCannotSkipAnUnknownProperty)
{
    TreeTestNode* known = makeNode();
    EXPECT_TRUE(readInto(*known,
                         buildStream(6, {{"Health", ObjectProperty::TYPE_FLOAT, floatBytes(12.0f)},
                                         {"Count", ObjectProperty::TYPE_INT, intBytes(4)}}),
                         BY_NAME, 6));
    EXPECT_FLOAT_EQ(12.0f, known->health);
    EXPECT_EQ(4, known->count);

    TreeTestNode* unknown = makeNode();
    EXPECT_FALSE(readInto(*unknown,
                          buildStream(6, {{"Missing", ObjectProperty::TYPE_FLOAT, floatBytes(1.0f)},
                                          {"Health", ObjectProperty::TYPE_FLOAT, floatBytes(12.0f)}}),
                          BY_NAME, 6));
    EXPECT_FLOAT_EQ(10.0f, unknown->health);
    // Without a chunk nothing is skipped, so nothing is reported as skipped either.
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(TreeNodeStream, FullModeWritesEveryPropertyButNoSaveAndNoEditorSaveAndReadsBack)
{
    TreeTestNode* source = makeNode();
    source->health = 3.5f;
    source->count = 17;
    source->label = qz::string::DynamicString("gate");
    source->position = qz::math::Vec3<float>(1.0f, 2.0f, 3.0f);
    source->secret = 99;
    source->editorValue = 5;
    source->note = qz::string::TemporaryHeapString("hello");

    ObjectOutputStream out(BY_NAME, nullptr);
    source->writeProperties(out);
    ASSERT_FALSE(out.hasError());
    const auto bytes = finish(out);

    TreeTestNode* target = makeNode();
    target->setPropertyFlags(TreeTestNode::HEALTH, AbstractEditableObjectTreeNode::PROPERTY_CHANGED);
    EXPECT_TRUE(readInto(*target, bytes, BY_NAME));
    EXPECT_FLOAT_EQ(3.5f, target->health);
    EXPECT_EQ(17, target->count);
    EXPECT_STREQ("gate", target->label.getChars());
    EXPECT_EQ(qz::math::Vec3<float>(1.0f, 2.0f, 3.0f), target->position);
    EXPECT_STREQ("hello", target->note.getChars());
    EXPECT_EQ(0, target->secret);
    EXPECT_EQ(0, target->editorValue);
    // Reading clears the changed bit.
    EXPECT_EQ(0u, target->getPropertyFlags(TreeTestNode::HEALTH) & AbstractEditableObjectTreeNode::PROPERTY_CHANGED);
}

TEST_F(TreeNodeStream, DifferenceModeWritesOnlyChangedPropertiesWithoutNoDiffSaveOrNoSave)
{
    TreeTestNode* source = makeNode();
    source->health = 77.0f;
    source->count = 5;
    source->secret = 6;
    source->local = 8.0f;
    for (std::int32_t index : {TreeTestNode::HEALTH, TreeTestNode::SECRET, TreeTestNode::LOCAL})
        source->setPropertyFlags(index, source->getPropertyFlags(index) | AbstractEditableObjectTreeNode::PROPERTY_CHANGED);

    ObjectOutputStream out(CHANGED_BY_NAME, nullptr);
    source->writeProperties(out);
    const auto bytes = finish(out);

    ObjectInputStream in(CHANGED_BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(1u, in.read8());
    qz::string::DynamicString name;
    ASSERT_TRUE(in.readString(name));
    EXPECT_STREQ("Health", name.getChars());

    TreeTestNode* target = makeNode();
    target->setPropertyFlags(TreeTestNode::HEALTH, AbstractEditableObjectTreeNode::PROPERTY_CHANGED);
    EXPECT_TRUE(readInto(*target, bytes, CHANGED_BY_NAME));
    EXPECT_FLOAT_EQ(77.0f, target->health);
    EXPECT_EQ(0, target->count);
    EXPECT_FLOAT_EQ(0.0f, target->local);
    // A difference read leaves the changed bit as it was.
    EXPECT_NE(0u, target->getPropertyFlags(TreeTestNode::HEALTH) & AbstractEditableObjectTreeNode::PROPERTY_CHANGED);
}

TEST_F(TreeNodeStream, SizeFieldIsOneByteForSmallKindsAndVariableForOthers)
{
    TreeTestNode* node = makeNode();
    node->note = qz::string::TemporaryHeapString(std::string(127, 'n').c_str());

    ObjectOutputStream vector(BY_NAME, nullptr);
    node->writeProperty(vector, *node->getProperty(TreeTestNode::POSITION));
    // String index, type code 13, one size byte 12, three floats.
    ASSERT_EQ(4u + 1u + 1u + 12u, vector.getSize());
    EXPECT_EQ(13, vector.getData()[4]);
    EXPECT_EQ(12, vector.getData()[5]);

    ObjectOutputStream text(BY_NAME, nullptr);
    node->writeProperty(text, *node->getProperty(TreeTestNode::NOTE));
    // 127 characters and the terminator make 128: 0x80 0x01.
    ASSERT_EQ(4u + 1u + 2u + 128u, text.getSize());
    EXPECT_EQ(0x80, text.getData()[5]);
    EXPECT_EQ(0x01, text.getData()[6]);
}

TEST_F(TreeNodeStream, ValueTooLargeForItsSizeFieldFailsTheStream)
{
    TreeTestNode* node = makeNode();
    node->note = qz::string::TemporaryHeapString(std::string(40000, 'n').c_str());
    ObjectOutputStream out(BY_NAME, nullptr);
    out.setLogger(&logger);
    node->writeProperties(out);
    EXPECT_TRUE(out.hasError());
}

TEST_F(TreeNodeStream, IndexModeWithoutTypeCodesRoundTrips)
{
    TreeTestNode* source = makeNode();
    source->health = 1.25f;
    source->count = -4;
    ObjectOutputStream out(BY_INDEX, nullptr);
    out.setPurpose(AbstractEditableObjectTreeNode::PURPOSE_NO_TYPE_CODES);
    source->writeProperties(out);
    const auto bytes = finish(out);

    TreeTestNode* target = makeNode();
    EXPECT_TRUE(readInto(*target, bytes, BY_INDEX, 0, AbstractEditableObjectTreeNode::PURPOSE_NO_TYPE_CODES));
    EXPECT_FLOAT_EQ(1.25f, target->health);
    EXPECT_EQ(-4, target->count);
}

TEST_F(TreeNodeStream, TruncatedStreamStopsAtItsEndWithTheErrorFlag)
{
    TreeTestNode* source = makeNode();
    source->note = qz::string::TemporaryHeapString("truncated");
    ObjectOutputStream out(BY_NAME, nullptr);
    source->writeProperties(out);
    auto bytes = finish(out);
    bytes.resize(bytes.size() - 6);

    TreeTestNode* target = makeNode();
    ObjectInputStream in(BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    target->readProperties(in, false);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getSize(), in.getPosition());
}

TEST_F(TreeNodeStream, ChildrenWithNoSaveIgnoreWriteOrEditorOnlyAreLeftOut)
{
    using namespace objectbase;
    TreeTestNode* parent = makeNode();
    const std::uint32_t childFlags[] = {0, CLASS_FLAG_NO_SAVE, CLASS_FLAG_IGNORE_WRITE, CLASS_FLAG_EDITOR_ONLY,
                                        CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY};
    for (std::uint32_t flags : childFlags)
    {
        TreeTestNode* child = makeNode();
        child->setFlags(child->getFlags() | flags);
        child->count = static_cast<std::int32_t>(flags) + 1;
        parent->addChild(child);
    }

    struct Case
    {
        std::int32_t purpose;
        std::vector<std::int32_t> counts;
    };
    const Case cases[] = {{0, {1}}, {AbstractEditableObjectTreeNode::PURPOSE_JOIN_DATA, {1, 0x10001}}};
    for (const Case& c : cases)
    {
        ObjectOutputStream out(BY_NAME, nullptr);
        out.setPurpose(c.purpose);
        parent->write(out);
        const auto bytes = finish(out);

        TreeTestNode* copy = makeNode();
        ObjectInputStream in(BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_TRUE(copy->read(in, false));
        ASSERT_EQ(static_cast<std::int32_t>(c.counts.size()), copy->getNumChildren()) << "purpose " << c.purpose;
        auto children = copy->getChildIterator();
        for (std::int32_t expected : c.counts)
        {
            auto* child = dynamic_cast<TreeTestNode*>(children->next());
            ASSERT_NE(nullptr, child);
            EXPECT_EQ(expected, child->count);
            EXPECT_EQ(copy, child->getParent());
        }
    }
}

TEST_F(TreeNodeStream, ChildOfAnUnknownClassAddsNothing)
{
    ObjectOutputStream out(BY_NAME, nullptr);
    out.write32(2);
    out.write32(objectbase::makeClassId("zzzz"));
    out.write32(TreeTestNode::getStaticObjectClass()->getClassId());
    out.write8(0);
    out.write32(0);
    const auto bytes = finish(out);

    TreeTestNode* parent = makeNode();
    ObjectInputStream in(BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_TRUE(parent->readChildren(in));
    EXPECT_EQ(1, parent->getNumChildren());
    EXPECT_FALSE(in.hasError());
}

TEST_F(TreeNodeStream, ChildrenDeeperThanReadsTakeAreNotWritten)
{
    constexpr std::int32_t LIMIT = AbstractEditableObjectTreeNode::MAX_CHILD_DEPTH;
    for (const std::int32_t levels : {LIMIT, LIMIT + 1})
    {
        TreeTestNode* root = makeNode();
        TreeTestNode* parent = root;
        for (std::int32_t level = 0; level < levels; ++level)
        {
            TreeTestNode* child = makeNode();
            ASSERT_TRUE(parent->addChild(child));
            parent = child;
        }
        logger.lines.clear();
        ObjectOutputStream out(BY_NAME, nullptr);
        out.setLogger(&logger);
        root->writeChildren(out);
        EXPECT_EQ(levels > LIMIT, out.hasError()) << levels;
        if (levels > LIMIT)
        {
            EXPECT_EQ(std::vector<std::string>{"qz::engine::base::treebase::AbstractEditableObjectTreeNode::"
                                               "writeChildren - Children of \"TreeTestNode\" nested too deep: "
                                               "not written"},
                      logger.lines);
            continue;
        }
        // What is written reads back whole.
        const auto bytes = finish(out);
        TreeTestNode* copy = makeNode();
        ObjectInputStream in(BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        copy->readChildren(in);
        EXPECT_FALSE(in.hasError());
        std::int32_t made = 0;
        for (IObjectTreeNode* node = copy; node->getNumChildren() > 0; ++made)
            node = node->getChildIterator()->next();
        EXPECT_EQ(LIMIT, made);
    }
}

TEST_F(TreeNodeStream, ChildOfAnotherLevelsKindIsNeverMade)
{
    // A fuzzed stream (its first two bytes chose the reader) names a child of the state
    // level's class in this application-level world: its manager made it and could never
    // delete it, and it leaked.
    const std::uint8_t input[] = {0x00, 0x02, 0x00, 0xff, 0x74, 0x00, 0x02, 0x74, 0x54, 0x79, 0x4e};
    HandleHolderTestNode* node = world.create<HandleHolderTestNode>();
    ASSERT_NE(nullptr, node);
    const objectbase::ObjectManager& manager = world.manager;
    const std::int32_t created = manager.getCreatedCount();
    ObjectInputStream in(BY_NAME, world.manager.getStreamObjectManager(), input + 2, sizeof(input) - 2);
    in.setLogger(&logger);
    node->read(in, false);
    in.finishReading();
    EXPECT_EQ(created, manager.getCreatedCount());
    EXPECT_EQ(0, node->getNumChildren());
    EXPECT_EQ(nullptr, world.manager.createObject(TypeTestNode::getStaticObjectClass()->getClassId()));
}

TEST_F(TreeNodeStream, ChildrenNestedDeeperThanTheLimitAreRefusedWithoutExhaustingTheStack)
{
    // Each level costs the stream nine bytes but the reader a chain of stack frames: a
    // hundred thousand levels once overflowed the stack.
    constexpr std::int32_t LIMIT = AbstractEditableObjectTreeNode::MAX_CHILD_DEPTH;
    struct Case
    {
        std::int32_t levels;
        std::int32_t made;
        bool refused;
    };
    const Case cases[] = {{LIMIT, LIMIT, false}, {LIMIT + 1, LIMIT, true}, {100000, LIMIT, true}};
    for (const Case& c : cases)
    {
        ObjectOutputStream out(BY_NAME, nullptr);
        out.write32(1);
        for (std::int32_t level = 1; level <= c.levels; ++level)
        {
            out.write32(TreeTestNode::getStaticObjectClass()->getClassId());
            out.write8(0);
            out.write32(level < c.levels ? 1 : 0);
        }
        const auto bytes = finish(out);

        TreeTestNode* root = makeNode();
        logger.lines.clear();
        ObjectInputStream in(BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        in.setLogger(&logger);
        root->readChildren(in);
        EXPECT_EQ(c.refused, in.hasError()) << c.levels;
        std::int32_t made = 0;
        for (IObjectTreeNode* node = root; node->getNumChildren() > 0; ++made)
            node = node->getChildIterator()->next();
        EXPECT_EQ(c.made, made) << c.levels;
        if (c.refused)
            EXPECT_EQ(std::vector<std::string>{"qz::engine::base::treebase::AbstractEditableObjectTreeNode::readChild - "
                                               "Children of \"TreeTestNode\" nested too deep: not read"},
                      logger.lines)
                << c.levels;
        else
            EXPECT_TRUE(logger.lines.empty()) << c.levels;

        // The next read on the thread starts at the top again.
        TreeTestNode* other = makeNode();
        ObjectOutputStream one(BY_NAME, nullptr);
        one.write32(1);
        one.write32(TreeTestNode::getStaticObjectClass()->getClassId());
        one.write8(0);
        one.write32(0);
        const auto oneBytes = finish(one);
        ObjectInputStream oneIn(BY_NAME, nullptr, oneBytes.data(), static_cast<std::uint32_t>(oneBytes.size()));
        other->readChildren(oneIn);
        EXPECT_EQ(1, other->getNumChildren()) << c.levels;
        EXPECT_FALSE(oneIn.hasError()) << c.levels;
    }
}

} // namespace

} // namespace qz::engine::base::treebase::test
