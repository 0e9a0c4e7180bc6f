#include "qz/engine/base/errortag/ErrorTagBase.h"

#include "ErrorTagTestDoubles.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/memory/breakpoint/BreakpointManager.h"

#include <gtest/gtest.h>

namespace qz::engine::base::errortag::test {
namespace {

using ErrorTagBaseTest = ErrorTagFixture;

TEST(ErrorTagKind, NamesTheFiveTagKindsAndNothingElse)
{
    const struct
    {
        std::uint32_t kind;
        const char* name;
    } cases[] = {{1, "CriticalError"}, {2, "Error"},    {4, "Warning"},   {8, "Info"},      {16, "Debug"},
                 {0, "Unknown"},       {3, "Unknown"},  {0x20, "Unknown"}, {0x40, "Unknown"}, {0x80, "Unknown"}};
    for (const auto& c : cases)
        EXPECT_STREQ(ErrorTagKind::getName(c.kind), c.name) << c.kind;
}

TEST_F(ErrorTagBaseTest, NewTagTakesTheCurrentMapAndCountsOnce)
{
    manager().setMapName(qz::string::DynamicString("level_03"));
    TestTag tag("id", ErrorTagKind::Error);
    EXPECT_EQ(tag.getMapName(), "level_03");
    EXPECT_EQ(tag.getTriggerCount(), 1);
    EXPECT_FALSE(tag.isOrphan());
    EXPECT_FALSE(tag.isBreakOnTrigger());
    EXPECT_EQ(tag.getObjectGUID(), GUID_NONE);
    EXPECT_EQ(tag.getOwnerTagger(), nullptr);

    manager().setMapName(qz::string::DynamicString("level_04"));
    EXPECT_EQ(tag.getMapName(), "level_03");
}

TEST_F(ErrorTagBaseTest, RetriggerCountsAndClearsTheBreakMarkOnce)
{
    TestTag tag("id", ErrorTagKind::Warning);
    tag.retrigger();
    EXPECT_EQ(tag.getTriggerCount(), 2);
    EXPECT_FALSE(tag.isBreakOnTrigger());

    tag.setBreakOnTrigger(true);
    tag.retrigger();
    EXPECT_EQ(tag.getTriggerCount(), 3);
    EXPECT_FALSE(tag.isBreakOnTrigger());
}

TEST_F(ErrorTagBaseTest, ObjectGUIDKeepsTheFirstNonNullGUID)
{
    TestTag tag("id", ErrorTagKind::Error);
    tag.setObjectGUID(GUID_NONE);
    EXPECT_EQ(tag.getObjectGUID(), GUID_NONE);

    const GUID first = GUID::makeSequential(1, 10, false);
    const GUID second = GUID::makeSequential(1, 11, false);
    tag.setObjectGUID(first);
    tag.setObjectGUID(second);
    tag.setObjectGUID(GUID_NONE);
    EXPECT_EQ(tag.getObjectGUID(), first);
}

TEST_F(ErrorTagBaseTest, DescriptionPartsAreInternedAndNullLeavesThemEmpty)
{
    TestTag tag("id", ErrorTagKind::Error);
    std::string part = "first";
    tag.setDescriptionParts(part.c_str(), nullptr, "third", nullptr);
    part = "changed";
    EXPECT_EQ(tag.getDescriptionPart1(), "first");
    EXPECT_TRUE(tag.getDescriptionPart2().isEmpty());
    EXPECT_EQ(tag.getDescriptionPart3(), "third");

    tag.setDescriptionParts(nullptr, nullptr, nullptr, "fourth");
    EXPECT_TRUE(tag.getDescriptionPart1().isEmpty());
    EXPECT_EQ(tag.getDescriptionPart4(), "fourth");
}

TEST_F(ErrorTagBaseTest, MakeOrphanWithoutBreakpointOnlyNotifiesAndMarks)
{
    TestTag tag("id", ErrorTagKind::Error);
    tag.makeOrphan();
    EXPECT_TRUE(tag.isOrphan());
    EXPECT_EQ(tag.orphanedCalls, 1);
    EXPECT_EQ(manager().getBreakpointManager().getNumBreakpoints(), 0u);
}

TEST_F(ErrorTagBaseTest, MakeOrphanRemovesTheTagsBreakpoint)
{
    bool watchedDeleted = false;
    bool otherDeleted = false;
    auto& breakpoints = manager().getBreakpointManager();
    const std::int32_t watched = breakpoints.addBreakpoint(new TestBreakpoint(&watchedDeleted));
    const std::int32_t other = breakpoints.addBreakpoint(new TestBreakpoint(&otherDeleted));

    TestTag tag("id", ErrorTagKind::Error);
    tag.useBreakpoint(watched);
    tag.makeOrphan();

    EXPECT_TRUE(watchedDeleted);
    EXPECT_FALSE(otherDeleted);
    EXPECT_EQ(tag.getBreakpointId(), 0);
    EXPECT_EQ(tag.orphanedCalls, 1);
    EXPECT_EQ(breakpoints.getNumBreakpoints(), 1u);
    // The other breakpoint reports its deletion into this test's frame: remove it here.
    breakpoints.removeBreakpoint(other);
    EXPECT_TRUE(otherDeleted);
}

TEST_F(ErrorTagBaseTest, DeletingATagRemovesItsBreakpointWithoutOrphaning)
{
    bool breakpointDeleted = false;
    const std::int32_t id = manager().getBreakpointManager().addBreakpoint(new TestBreakpoint(&breakpointDeleted));
    {
        TestTag tag("id", ErrorTagKind::Error);
        tag.useBreakpoint(id);
    }
    EXPECT_TRUE(breakpointDeleted);
    EXPECT_EQ(manager().getBreakpointManager().getNumBreakpoints(), 0u);
}

} // namespace
} // namespace qz::engine::base::errortag::test
