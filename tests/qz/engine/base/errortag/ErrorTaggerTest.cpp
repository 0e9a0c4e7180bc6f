#include "qz/engine/base/errortag/ErrorTagger.h"

#include "ErrorTagTestDoubles.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"

#include <gtest/gtest.h>

namespace qz::engine::base::errortag::test {
namespace {

constexpr std::uint32_t CHILD_ERRORS = ErrorTagKind::ChildErrorsExist;
constexpr std::uint32_t CHILD_WARNINGS = ErrorTagKind::ChildWarningsExist;

/// grandparent <- parent <- child, each with a tagger.
class ErrorTaggerTest : public ErrorTagFixture
{
protected:
    TestNode grandparent;
    TestNode parent{&grandparent};
    TestNode child{&parent};

    void SetUp() override
    {
        ErrorTagFixture::SetUp();
        grandparent.makeTagger();
        parent.makeTagger();
        child.makeTagger();
    }
    void TearDown() override
    {
        child.dropTagger();
        parent.dropTagger();
        grandparent.dropTagger();
        ErrorTagFixture::TearDown();
    }

    static ErrorTagger& tagger(TestNode& node) { return *node.getErrorTagger(); }
};

TEST_F(ErrorTaggerTest, NodeTaggersRegisterAndAddTagTakesOwnership)
{
    EXPECT_EQ(manager().getNumTaggers(), 3u);
    EXPECT_EQ(tagger(child).getGuard(), ErrorTagger::GUARD_ALIVE);

    auto* tag = new TestTag("id", ErrorTagKind::Error);
    tagger(child).addTag(tag);
    EXPECT_EQ(tag->getOwnerTagger(), &tagger(child));
    EXPECT_EQ(tagger(child).getNumTags(), 1u);
    EXPECT_TRUE(tagger(child).hasErrors());
}

TEST_F(ErrorTaggerTest, InfoAndDebugTagsNeverRaiseChildFlags)
{
    tagger(child).addTag(new TestTag("info", ErrorTagKind::Info));
    tagger(child).addTag(new TestTag("debug", ErrorTagKind::Debug));
    EXPECT_EQ(tagger(child).getFlags(), ErrorTagKind::Info | ErrorTagKind::Debug);
    EXPECT_EQ(tagger(parent).getFlags(), 0u);
    EXPECT_EQ(tagger(grandparent).getFlags(), 0u);
}

TEST_F(ErrorTaggerTest, ErrorsAndWarningsReachEveryTaggedAncestor)
{
    tagger(child).addTag(new TestTag("error", ErrorTagKind::CriticalError));
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_ERRORS);
    EXPECT_EQ(tagger(grandparent).getFlags(), CHILD_ERRORS);

    tagger(child).addTag(new TestTag("warning", ErrorTagKind::Warning));
    EXPECT_TRUE(tagger(parent).hasChildWarnings());
    EXPECT_TRUE(tagger(grandparent).hasChildWarnings());
    EXPECT_FALSE(tagger(grandparent).hasErrors());
}

TEST_F(ErrorTaggerTest, ClearingADescendantClearsChildFlagsButKeepsOwnKinds)
{
    tagger(parent).addTag(new TestTag("own", ErrorTagKind::Warning));
    tagger(child).addTag(new TestTag("error", ErrorTagKind::Error));
    EXPECT_EQ(tagger(parent).getFlags(), ErrorTagKind::Warning | CHILD_ERRORS);
    EXPECT_EQ(tagger(grandparent).getFlags(), CHILD_ERRORS | CHILD_WARNINGS);

    tagger(child).clearTags();
    EXPECT_EQ(tagger(parent).getFlags(), ErrorTagKind::Warning);
    EXPECT_EQ(tagger(grandparent).getFlags(), CHILD_WARNINGS);
}

TEST_F(ErrorTaggerTest, AnotherDescendantKeepsTheChildFlagUp)
{
    TestNode sibling(&parent);
    sibling.makeTagger().addTag(new TestTag("sibling", ErrorTagKind::Error));
    tagger(child).addTag(new TestTag("error", ErrorTagKind::Error));

    tagger(child).clearTags();
    EXPECT_TRUE(tagger(parent).hasChildErrors());
    EXPECT_TRUE(tagger(grandparent).hasChildErrors());

    sibling.getErrorTagger()->clearTags();
    EXPECT_EQ(tagger(parent).getFlags(), 0u);
    EXPECT_EQ(tagger(grandparent).getFlags(), 0u);
}

TEST_F(ErrorTaggerTest, PropagatingTheSameValueAgainWalksNoAncestor)
{
    tagger(child).addTag(new TestTag("error", ErrorTagKind::Error));
    parents.calls = 0;
    tagger(child).propagateFlags();
    tagger(child).addTag(new TestTag("second", ErrorTagKind::CriticalError));
    EXPECT_EQ(parents.calls, 0);
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_ERRORS);
}

TEST_F(ErrorTaggerTest, WithdrawOwnFlagsLeavesAncestorsTheChildFlagsOnly)
{
    TestNode grandchild(&child);
    grandchild.makeTagger().addTag(new TestTag("deep", ErrorTagKind::Warning));
    tagger(child).addTag(new TestTag("error", ErrorTagKind::Error));
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_ERRORS | CHILD_WARNINGS);

    tagger(child).withdrawOwnFlags();
    EXPECT_EQ(tagger(child).getFlags(), ErrorTagKind::Error | CHILD_WARNINGS);
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_WARNINGS);
    EXPECT_EQ(tagger(grandparent).getFlags(), CHILD_WARNINGS);

    tagger(child).refreshFlags();
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_ERRORS | CHILD_WARNINGS);
}

TEST_F(ErrorTaggerTest, CountsAndFlagsFollowOnlyActiveTags)
{
    auto* resolved = new TestTag("resolved", ErrorTagKind::Error);
    tagger(child).addTag(resolved);
    tagger(child).addTag(new TestTag("critical", ErrorTagKind::CriticalError));
    tagger(child).addTag(new TestTag("warning", ErrorTagKind::Warning));
    EXPECT_EQ(tagger(child).countErrors(), 2);
    EXPECT_EQ(tagger(child).countWarnings(), 1);

    resolved->active = false;
    tagger(child).refreshFlags();
    EXPECT_EQ(tagger(child).countErrors(), 1);
    EXPECT_EQ(tagger(child).getFlags(), ErrorTagKind::CriticalError | ErrorTagKind::Warning);
}

TEST_F(ErrorTaggerTest, PurgeDeletesResolvedTagsKeepingTheOrder)
{
    bool firstDeleted = false;
    bool thirdDeleted = false;
    auto* first = new TestTag("a", ErrorTagKind::Error, &firstDeleted);
    auto* second = new TestTag("b", ErrorTagKind::Warning);
    auto* third = new TestTag("c", ErrorTagKind::Error, &thirdDeleted);
    auto* fourth = new TestTag("d", ErrorTagKind::Info);
    for (TestTag* tag : {first, second, third, fourth})
        tagger(child).addTag(tag);
    first->active = false;
    third->active = false;

    const std::int32_t revision = manager().getRevision();
    tagger(child).purgeResolvedTags();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(thirdDeleted);
    ASSERT_EQ(tagger(child).getNumTags(), 2u);
    EXPECT_EQ(tagger(child).getTag(0), second);
    EXPECT_EQ(tagger(child).getTag(1), fourth);
    EXPECT_EQ(manager().getRevision(), revision + 1);
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_WARNINGS);
}

TEST_F(ErrorTaggerTest, ClearingAnEmptyTaggerLeavesTheRevision)
{
    const std::int32_t revision = manager().getRevision();
    tagger(child).clearTags();
    tagger(child).purgeResolvedTags();
    EXPECT_EQ(manager().getRevision(), revision);

    tagger(child).addTag(new TestTag("a", ErrorTagKind::Error));
    tagger(child).clearTags();
    EXPECT_EQ(manager().getRevision(), revision + 1);
}

TEST_F(ErrorTaggerTest, DestroyedNodeHandsItsTagsAsOrphansToTheParent)
{
    auto* tag = new TestTag("error", ErrorTagKind::Error);
    tagger(child).addTag(tag);
    child.dropTagger();

    EXPECT_TRUE(tag->isOrphan());
    EXPECT_EQ(tag->orphanedCalls, 1);
    EXPECT_EQ(tag->getOwnerTagger(), &tagger(parent));
    EXPECT_EQ(tagger(parent).getNumTags(), 1u);
    EXPECT_EQ(tagger(parent).getFlags(), ErrorTagKind::Error);
    EXPECT_EQ(tagger(grandparent).getFlags(), CHILD_ERRORS);
    EXPECT_EQ(manager().getNumTaggers(), 2u);
}

TEST_F(ErrorTaggerTest, WithoutATaggedParentTagsGoToTheOrphanTaggerWhichDeletesThem)
{
    TestNode untagged;
    TestNode lonely(&untagged);
    bool deleted = false;
    auto* tag = new TestTag("error", ErrorTagKind::Error, &deleted);
    lonely.makeTagger().addTag(tag);
    lonely.dropTagger();

    EXPECT_TRUE(tag->isOrphan());
    EXPECT_EQ(tag->getOwnerTagger(), &manager().getOrphanTagger());

    ErrorTaggerManager::destroyInstance();
    EXPECT_TRUE(deleted);
}

TEST_F(ErrorTaggerTest, DestroyedMiddleTaggerLeavesNoRecordBehindInItsAncestors)
{
    TestNode grandchild(&child);
    grandchild.makeTagger().addTag(new TestTag("deep", ErrorTagKind::Error));
    EXPECT_EQ(tagger(child).getFlags(), CHILD_ERRORS);

    // The child still hands on its child flag as it goes: its ancestors must forget it
    // rather than keep reading it.
    child.dropTagger();
    EXPECT_EQ(tagger(parent).getFlags(), CHILD_ERRORS);

    grandchild.getErrorTagger()->clearTags();
    EXPECT_EQ(tagger(parent).getFlags(), 0u);
    EXPECT_EQ(tagger(grandparent).getFlags(), 0u);
    grandchild.dropTagger();
}

} // namespace
} // namespace qz::engine::base::errortag::test
