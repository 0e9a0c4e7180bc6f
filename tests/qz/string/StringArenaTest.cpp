#include "qz/string/StringArena.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using qz::string::IStringArenaRelocationListener;
using qz::string::StringArena;

namespace {

class RecordingRelocationListener : public IStringArenaRelocationListener
{
public:
    void onRelocate(const char* oldBuffer, const char* newBuffer) override
    {
        calls.push_back("relocate");
        oldData = oldBuffer;
        newData = newBuffer;
        // The new buffer must already hold the texts when the listener is told.
        firstTextInNewBuffer = newBuffer + 1;
    }
    void onRelocated() override { calls.push_back("relocated"); }

    std::vector<std::string> calls;
    const char* oldData = nullptr;
    const char* newData = nullptr;
    std::string firstTextInNewBuffer;
};

} // namespace

TEST(StringArenaTest, StoresTextsBackToBackAfterTheEmptyText)
{
    StringArena arena(64);
    const char* empty = arena.allocate("");
    const char* first = arena.allocate("abc");
    const char* second = arena.allocate("de");

    EXPECT_EQ(empty, arena.getData());
    EXPECT_EQ(first, arena.getData() + 1);
    EXPECT_EQ(second, arena.getData() + 5);
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "de");
    EXPECT_EQ(arena.getUsed(), 8u);
}

TEST(StringArenaTest, RefusesWhatDoesNotFitWithoutListener)
{
    StringArena arena(8);
    EXPECT_EQ(arena.allocate("12345678"), nullptr); // as long as the capacity
    ASSERT_NE(arena.allocate("12345"), nullptr);    // used 1 + 6 = 7
    EXPECT_EQ(arena.allocate("x"), nullptr);        // 7 + 2 reaches the capacity
    EXPECT_EQ(arena.getCapacity(), 8u);
    EXPECT_EQ(arena.getUsed(), 7u);
}

TEST(StringArenaTest, ReusesFreedRoomOfTheSameLength)
{
    StringArena arena(64);
    const char* a = arena.allocate("abc");
    const char* b = arena.allocate("xyz");
    arena.allocate("tail");
    arena.free(a);
    arena.free(b);

    EXPECT_EQ(std::memcmp(a, "\0\0\0", 4), 0) << "freed bytes are zeroed";
    EXPECT_EQ(arena.getFreeListSize(3), 2u);
    // The last freed slot of a length is handed out first.
    EXPECT_EQ(arena.allocate("new"), b);
    EXPECT_EQ(arena.allocate("two"), a);
    const std::size_t used = arena.getUsed();
    EXPECT_NE(arena.allocate("six"), nullptr);
    EXPECT_EQ(arena.getUsed(), used + 4) << "another length goes to the end";
}

TEST(StringArenaTest, LongTextsAreReusedOnlyByTheirExactLength)
{
    StringArena arena(4096);
    const std::string long200(200, 'a');
    const std::string long201(201, 'b');
    const char* slot = arena.allocate(long200.c_str());
    arena.free(slot);
    EXPECT_EQ(arena.getFreeListSize(StringArena::freeListIndexFor(200)), 1u);

    const char* other = arena.allocate(long201.c_str());
    EXPECT_NE(other, slot) << "a 201-character text does not take a 200-character slot";
    EXPECT_EQ(arena.allocate(std::string(200, 'c').c_str()), slot);
    EXPECT_EQ(arena.getFreeListSize(StringArena::freeListIndexFor(200)), 0u);
}

TEST(StringArenaTest, FreeListIndexFollowsTheSizeClasses)
{
    const struct
    {
        std::size_t length;
        int index;
    } cases[] = {{1, 1}, {127, 127}, {128, 128}, {511, 128}, {512, 129}, {1023, 129},
                 {1024, 130}, {2047, 130}, {2048, 131}, {0x8FFFFFFE, 131}, {0x8FFFFFFF, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(StringArena::freeListIndexFor(c.length), c.index) << c.length;
}

TEST(StringArenaTest, FreeIgnoresTheEmptyTextAndDisabledReuseOnlyZeroes)
{
    StringArena arena(64, false);
    const char* empty = arena.allocate("");
    const char* text = arena.allocate("abc");
    arena.free(empty);
    arena.free(text);
    EXPECT_EQ(arena.getFreeListSize(3), 0u);
    EXPECT_EQ(text[0], '\0');
    EXPECT_NE(arena.allocate("abc"), text);
}

TEST(StringArenaTest, AFreeListHoldsAtMost2048Texts)
{
    StringArena arena(64 * 1024);
    std::vector<const char*> texts;
    for (int i = 0; i < 2050; ++i)
        texts.push_back(arena.allocate("ab"));
    for (const char* text : texts)
        arena.free(text);
    EXPECT_EQ(arena.getFreeListSize(2), StringArena::MAX_FREE_LIST_ENTRIES);
}

TEST(StringArenaTest, GrowsThroughItsListenerKeepingOffsets)
{
    RecordingRelocationListener listener;
    StringArena arena(8);
    arena.setRelocationListener(&listener);
    const char* first = arena.allocate("12345");
    const std::ptrdiff_t firstOffset = first - arena.getData();

    const char* second = arena.allocate("abcdef");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"relocate", "relocated"}));
    EXPECT_EQ(listener.newData, arena.getData());
    EXPECT_EQ(listener.firstTextInNewBuffer, "12345");
    EXPECT_EQ(arena.getCapacity(), 16u);
    EXPECT_STREQ(arena.getData() + firstOffset, "12345");
    EXPECT_STREQ(second, "abcdef");
    EXPECT_EQ(arena.getData()[16], '\0');
}

TEST(StringArenaTest, GrowingCopiesATextTakenFromTheArenaItself)
{
    RecordingRelocationListener listener;
    StringArena arena(8);
    arena.setRelocationListener(&listener);
    const char* first = arena.allocate("12345");
    const char* copy = arena.allocate(first);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "12345");
}

TEST(StringArenaTest, ResetForgetsTextsAndFreedSlots)
{
    StringArena arena(64);
    const char* a = arena.allocate("abc");
    arena.allocate("defg");
    arena.free(a);
    arena.reset();

    EXPECT_EQ(arena.getUsed(), 1u);
    EXPECT_EQ(arena.getFreeListSize(3), 0u);
    for (std::size_t i = 0; i <= arena.getCapacity(); ++i)
        ASSERT_EQ(arena.getData()[i], '\0') << i;
    EXPECT_EQ(arena.allocate("xyz"), arena.getData() + 1);
}
