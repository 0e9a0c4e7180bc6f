#include "qz/engine/base/errortag/ErrorTaggerManager.h"

#include "ErrorTagTestDoubles.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/memory/breakpoint/BreakpointManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::engine::base::errortag::test {
namespace {

using ErrorTaggerManagerTest = ErrorTagFixture;

std::string guidText(const GUID& guid)
{
    char text[GUID::TEXT_CAPACITY];
    guid.format(text, sizeof(text));
    return text;
}

TEST_F(ErrorTaggerManagerTest, AddTagRoutesByObject)
{
    TestNode tagged;
    tagged.makeTagger();
    TestNode untagged;
    auto* global = new TestTag("global", ErrorTagKind::Error);
    auto* own = new TestTag("own", ErrorTagKind::Warning);
    auto* orphan = new TestTag("orphan", ErrorTagKind::CriticalError);

    manager().addTag(ErrorTagKind::Error, nullptr, global);
    manager().addTag(ErrorTagKind::Warning, &tagged, own);
    manager().addTag(ErrorTagKind::CriticalError, &untagged, orphan);

    EXPECT_EQ(global->getOwnerTagger(), &manager().getGlobalTagger());
    EXPECT_FALSE(global->isOrphan());
    EXPECT_EQ(own->getOwnerTagger(), tagged.getErrorTagger());
    EXPECT_EQ(orphan->getOwnerTagger(), &manager().getOrphanTagger());
    EXPECT_TRUE(orphan->isOrphan());
    EXPECT_EQ(manager().getErrorCount(), 2u);
    EXPECT_EQ(manager().getWarningCount(), 1u);
    EXPECT_EQ(manager().getRevision(), 3);
}

TEST_F(ErrorTaggerManagerTest, TagsOfChildFlagKindsAreDeleted)
{
    for (std::uint32_t kind : {ErrorTagKind::ChildErrorsExist, ErrorTagKind::ChildWarningsExist})
    {
        bool deleted = false;
        manager().addTag(kind, nullptr, new TestTag("flag", kind, &deleted));
        EXPECT_TRUE(deleted) << kind;
    }
    EXPECT_EQ(manager().getGlobalTagger().getNumTags(), 0u);
    EXPECT_EQ(manager().getRevision(), 2);
    EXPECT_EQ(manager().getErrorCount(), 0u);
}

TEST_F(ErrorTaggerManagerTest, FindTagWithoutGUIDSearchesGlobalBeforeOrphanTagger)
{
    TestNode untagged;
    auto* orphan = new TestTag("same", ErrorTagKind::Error);
    auto* global = new TestTag("same", ErrorTagKind::Error);
    auto* onlyOrphan = new TestTag("orphan only", ErrorTagKind::Error);
    manager().addTag(ErrorTagKind::Error, &untagged, orphan);
    manager().addTag(ErrorTagKind::Error, nullptr, global);
    manager().addTag(ErrorTagKind::Error, &untagged, onlyOrphan);

    for (const char* noGUID : {static_cast<const char*>(nullptr), "", "GUID_NONE"})
    {
        EXPECT_EQ(manager().findTag(noGUID, "same"), global);
        EXPECT_EQ(manager().findTag(noGUID, "orphan only"), onlyOrphan);
        EXPECT_EQ(manager().findTag(noGUID, "missing"), nullptr);
    }
}

TEST_F(ErrorTaggerManagerTest, FindTagWithGUIDSearchesOnlyThatNodesTagger)
{
    const GUID guid = GUID::makeSequential(7, 42, false);
    TestNode node(nullptr, guid);
    TestNode other(nullptr, GUID::makeSequential(7, 43, false));
    auto* tag = new TestTag("id", ErrorTagKind::Warning);
    other.makeTagger().addTag(new TestTag("id", ErrorTagKind::Warning));
    node.makeTagger().addTag(tag);
    manager().addTag(ErrorTagKind::Error, nullptr, new TestTag("id", ErrorTagKind::Error));

    EXPECT_EQ(manager().findTag(guidText(guid).c_str(), "id"), tag);
    EXPECT_EQ(manager().findTag(guidText(guid).c_str(), "other"), nullptr);
    // A text that only starts like the GUID names nothing.
    EXPECT_EQ(manager().findTag((guidText(guid) + " ").c_str(), "id"), nullptr);
}

TEST_F(ErrorTaggerManagerTest, UnregisteringFromTheMiddleMovesTheLastTaggerIntoItsPlace)
{
    auto first = std::make_unique<ErrorTagger>(nullptr);
    auto middle = std::make_unique<ErrorTagger>(nullptr);
    auto last = std::make_unique<ErrorTagger>(nullptr);
    ASSERT_EQ(middle->getRegistryIndex(), 1);

    middle.reset();
    EXPECT_EQ(manager().getNumTaggers(), 2u);
    EXPECT_EQ(manager().getTagger(1), last.get());
    EXPECT_EQ(last->getRegistryIndex(), 1);
    EXPECT_EQ(first->getRegistryIndex(), 0);

    manager().unregisterTagger(first.get());
    manager().unregisterTagger(first.get());
    EXPECT_EQ(manager().getNumTaggers(), 1u);
    EXPECT_EQ(first->getRegistryIndex(), -1);
}

TEST_F(ErrorTaggerManagerTest, ClearAllTagsEmptiesEveryTagger)
{
    TestNode parent;
    TestNode child(&parent);
    parent.makeTagger();
    child.makeTagger().addTag(new TestTag("child", ErrorTagKind::Error));
    manager().addTag(ErrorTagKind::Error, nullptr, new TestTag("global", ErrorTagKind::Error));
    manager().addTag(ErrorTagKind::Warning, &child, new TestTag("more", ErrorTagKind::Warning));

    manager().clearAllTags();
    EXPECT_EQ(child.getErrorTagger()->getNumTags(), 0u);
    EXPECT_EQ(manager().getGlobalTagger().getNumTags(), 0u);
    EXPECT_EQ(parent.getErrorTagger()->getFlags(), 0u);
}

TEST_F(ErrorTaggerManagerTest, ClearResolvedTagsRaisesTheRevisionEvenWhenNothingGoes)
{
    TestNode node;
    node.makeTagger().addTag(new TestTag("active", ErrorTagKind::Error));
    const std::int32_t revision = manager().getRevision();
    manager().clearResolvedTags();
    EXPECT_EQ(manager().getRevision(), revision + 1);
    EXPECT_EQ(node.getErrorTagger()->getNumTags(), 1u);

    static_cast<TestTag*>(node.getErrorTagger()->getTag(0))->active = false;
    manager().clearResolvedTags();
    EXPECT_EQ(node.getErrorTagger()->getNumTags(), 0u);
    EXPECT_EQ(manager().getRevision(), revision + 3);
}

TEST_F(ErrorTaggerManagerTest, FiredBreakpointRefreshesTheTagsTaggerAndRaisesTheRevision)
{
    TestNode parent;
    TestNode node(&parent);
    parent.makeTagger();
    auto* tag = new TestTag("watched", ErrorTagKind::Error);
    node.makeTagger().addTag(tag);
    auto* breakpoint = new TestBreakpoint();
    breakpoint->setUserData(reinterpret_cast<std::uintptr_t>(static_cast<IErrorTag*>(tag)));
    breakpoint->fireOnUpdate = true;
    tag->useBreakpoint(manager().getBreakpointManager().addBreakpoint(breakpoint));

    // The problem went away without anyone refreshing the tagger: the breakpoint tells it.
    tag->active = false;
    const std::int32_t revision = manager().getRevision();
    manager().updateBreakpoints();
    EXPECT_EQ(breakpoint->updates, 1);
    EXPECT_EQ(node.getErrorTagger()->getFlags(), 0u);
    EXPECT_EQ(parent.getErrorTagger()->getFlags(), 0u);
    EXPECT_EQ(manager().getRevision(), revision + 1);
}

TEST_F(ErrorTaggerManagerTest, InstanceIsMadeOnceAndDestroyedOnRequest)
{
    ErrorTaggerManager* first = ErrorTaggerManager::getInstance();
    EXPECT_EQ(ErrorTaggerManager::getInstance(), first);
    EXPECT_EQ(ErrorTaggerManager::findInstance(), first);
    ErrorTaggerManager::destroyInstance();
    EXPECT_EQ(ErrorTaggerManager::findInstance(), nullptr);
    ErrorTaggerManager::destroyInstance();
    EXPECT_TRUE(manager().isShowErrorVisualization());
    EXPECT_TRUE(manager().isShowWarningVisualization());
}

TEST_F(ErrorTaggerManagerTest, TaggerOutlivingTheManagerIsUnregisteredAndKeepsItsTags)
{
    TestNode node;
    bool deleted = false;
    node.makeTagger().addTag(new TestTag("id", ErrorTagKind::Error, &deleted));
    ErrorTaggerManager::destroyInstance();
    EXPECT_EQ(node.getErrorTagger()->getRegistryIndex(), -1);
    EXPECT_FALSE(deleted);

    // With no manager left to take them, the tags go with their tagger.
    node.dropTagger();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(ErrorTaggerManager::findInstance(), nullptr);
}

} // namespace
} // namespace qz::engine::base::errortag::test
