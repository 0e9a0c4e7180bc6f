#include "qz/memory/breakpoint/BreakpointManager.h"

#include "../../engine/base/errortag/ErrorTagTestDoubles.h"

#include <gtest/gtest.h>

namespace qz::memory::breakpoint {
namespace {

using qz::engine::base::errortag::test::TestBreakpoint;

class CountingListener : public IBreakpointListener
{
public:
    void onBreakpoint(IBreakpoint* breakpoint, std::uint32_t flags) override
    {
        last = breakpoint;
        lastFlags = flags;
        ++calls;
    }
    IBreakpoint* last = nullptr;
    std::uint32_t lastFlags = 0;
    int calls = 0;
};

TEST(ErrorTagBreakpointManager, IdsCountUpAndRemovalMovesTheLastEntry)
{
    BreakpointManager manager;
    bool firstDeleted = false;
    auto* first = new TestBreakpoint(&firstDeleted);
    auto* second = new TestBreakpoint();
    auto* third = new TestBreakpoint();
    EXPECT_EQ(manager.addBreakpoint(first), 1);
    EXPECT_EQ(manager.addBreakpoint(second), 2);
    EXPECT_EQ(manager.addBreakpoint(third), 3);
    EXPECT_EQ(manager.addBreakpoint(nullptr), 0);
    EXPECT_EQ(first->getManager(), &manager);

    manager.removeBreakpoint(0);
    manager.removeBreakpoint(9);
    EXPECT_EQ(manager.getNumBreakpoints(), 3u);

    manager.removeBreakpoint(1);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(manager.getBreakpoint(1), nullptr);
    EXPECT_EQ(manager.getBreakpointId(third), 3);
    EXPECT_EQ(manager.getBreakpointId(first), 0);
    EXPECT_EQ(manager.addBreakpoint(new TestBreakpoint()), 4);
}

TEST(ErrorTagBreakpointManager, UpdateChecksEveryBreakpointAndForwardsFirings)
{
    CountingListener listener;
    bool deleted = false;
    {
        BreakpointManager manager;
        auto* quiet = new TestBreakpoint();
        auto* firing = new TestBreakpoint(&deleted);
        firing->fireOnUpdate = true;
        manager.addBreakpoint(quiet);
        manager.addBreakpoint(firing);

        manager.update();
        EXPECT_EQ(quiet->updates, 1);
        EXPECT_EQ(listener.calls, 0);

        manager.setListener(&listener);
        manager.update();
        EXPECT_EQ(listener.calls, 1);
        EXPECT_EQ(listener.last, firing);
        EXPECT_EQ(listener.lastFlags, 2u);
    }
    EXPECT_TRUE(deleted);
}

} // namespace
} // namespace qz::memory::breakpoint
