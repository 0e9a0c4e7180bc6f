#include "qz/engine/base/errortag/util/ErrorTagDumper.h"

#include "../ErrorTagTestDoubles.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/engine/base/errortag/util/ErrorIgnoreDatabase.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::base::errortag::util {
namespace {

using test::TestNode;
using test::TestTag;

const std::string NOTICE = "INFO\xAE\xAE\xAE"
                           "Error tags are disabled in the build.";

std::string line(const ErrorTagDumper& dumper, const ErrorTagger& tagger, const IErrorTag& tag)
{
    qz::string::TemporaryHeapString text;
    dumper.appendTagLine(tagger, tag, text);
    return text.getChars();
}

class NamedNodes : public ErrorTagDumper::IReadableGUIDConstructor
{
public:
    qz::string::TemporaryHeapString getReadableGUID(treebase::IEditableObjectTreeNode&) override
    {
        return qz::string::TemporaryHeapString("Crate #3");
    }
};

class ErrorTagDumperTest : public test::ErrorTagFixture
{
protected:
    ErrorTagDumper dumper;
};

TEST_F(ErrorTagDumperTest, FirstQuestionAnswersChangedThenTheDeliveredNoticeStaysCurrent)
{
    EXPECT_TRUE(dumper.hasDumpChanged(false));
    EXPECT_EQ(std::string(dumper.createDump(false).getChars()), NOTICE);
    EXPECT_FALSE(dumper.hasDumpChanged(false));

    // A change of the tags alone leaves the notice as it was.
    manager().bumpRevision();
    EXPECT_FALSE(dumper.hasDumpChanged(true));

    dumper.resetDeliveredStamps();
    EXPECT_TRUE(dumper.hasDumpChanged(false));
}

TEST_F(ErrorTagDumperTest, BuildDumpGivesTheNoticeWithBothStamps)
{
    qz::string::TemporaryHeapString text;
    std::int32_t revisionStamp = 0;
    std::int32_t contentStamp = 0;
    dumper.buildDump(text, revisionStamp, contentStamp);
    EXPECT_EQ(std::string(text.getChars()), NOTICE);
    EXPECT_EQ(revisionStamp, 123);
    EXPECT_EQ(contentStamp, 123);
}

TEST_F(ErrorTagDumperTest, TagLineOfANodeShowsKindIdGuidTextAndMap)
{
    manager().setMapName(qz::string::DynamicString("harbour"));
    const GUID guid = GUID::makeSequential(2, 9, false);
    TestNode node(nullptr, guid);
    auto* tag = new TestTag("MissingMesh", ErrorTagKind::Warning, nullptr, "no mesh\r\nfound", "Resource", "Model");
    tag->setDescriptionParts("part1", "part2", nullptr, "part4");
    tag->setBreakOnTrigger(true);
    node.makeTagger().addTag(tag);

    char guidText[GUID::TEXT_CAPACITY];
    guid.format(guidText, sizeof(guidText));
    EXPECT_EQ(line(dumper, *node.getErrorTagger(), *tag),
              std::string("Warning(BreakOnTrigger)\xAEMissingMesh\xAE") + guidText +
                  "\xAEResource Model, no mesh  found part1part2part4\xAEharbour\r\n");

    NamedNodes names;
    dumper.setReadableGUIDConstructor(&names);
    tag->active = false;
    EXPECT_EQ(line(dumper, *node.getErrorTagger(), *tag),
              "Warning(Resolved)(BreakOnTrigger)\xAEMissingMesh\xAE"
              "Crate #3\xAEResource Model, no mesh  found part1part2part4\xAEharbour\r\n");
}

TEST_F(ErrorTagDumperTest, TagLinesOfTagsWithoutALiveNode)
{
    auto* custom = new TestTag("free", ErrorTagKind::Error, nullptr, "line one\nline two", "CustomTagType");
    custom->setDescriptionParts("d1\r", nullptr, "d3", nullptr);
    manager().addTag(ErrorTagKind::Error, nullptr, custom);
    EXPECT_EQ(line(dumper, manager().getGlobalTagger(), *custom),
              "Error\xAE--\xAEGUID_NONE\xAEline one line two d1 d3\xAE\r\n");

    const GUID guid = GUID::makeSequential(3, 4, false);
    char guidText[GUID::TEXT_CAPACITY];
    guid.format(guidText, sizeof(guidText));
    auto* deleted = new TestTag("gone", ErrorTagKind::CriticalError, nullptr, "plain", "TypeWithoutDetail");
    deleted->setObjectGUID(guid);
    deleted->setDescriptionParts("unused", nullptr, nullptr, nullptr);
    TestNode untagged;
    manager().addTag(ErrorTagKind::CriticalError, &untagged, deleted);
    EXPECT_EQ(line(dumper, manager().getOrphanTagger(), *deleted),
              std::string("CriticalError(Orphan)\xAEgone\xAE(DeletedByGame) ") + guidText + "\xAEplain\xAE\r\n");
}

TEST_F(ErrorTagDumperTest, IgnoredTagsAreAskedForWithTheNodesGUID)
{
    qz::test::ScratchFolder folder;
    std::filesystem::create_directories(folder.path("config"));
    ErrorIgnoreDatabase& database = *ErrorIgnoreDatabase::getInstance();
    database.setBaseFolder(folder.path().c_str());

    const GUID guid = GUID::makeSequential(5, 5, false);
    TestNode node(nullptr, guid);
    auto* tag = new TestTag("noisy", ErrorTagKind::Warning);
    node.makeTagger().addTag(tag);
    EXPECT_FALSE(ErrorTagDumper::isTagIgnored(*node.getErrorTagger(), *tag));

    ASSERT_TRUE(database.addEntry(ErrorIgnoreDatabase::LOCAL_IGNORES, "noisy", "", guid));
    EXPECT_TRUE(ErrorTagDumper::isTagIgnored(*node.getErrorTagger(), *tag));

    database.clearList(ErrorIgnoreDatabase::LOCAL_IGNORES);
    database.setBaseFolder("");
}

} // namespace
} // namespace qz::engine::base::errortag::util
