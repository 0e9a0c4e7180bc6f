#include "qz/memory/ScopedArrayPointer.h"
#include "qz/memory/SizeAccounting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace qz::memory;

TEST(SizeAccountingTest, AlignUpRoundsToTheAlignmentOrFour)
{
    const struct
    {
        std::size_t value, alignment, expected;
    } cases[] = {{0, 4, 0}, {1, 4, 4}, {4, 4, 4}, {5, 0, 8}, {7, 3, 9}, {17, 16, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(alignUp(c.value, c.alignment), c.expected) << c.value << " " << c.alignment;
}

TEST(SizeAccountingTest, ReserveAndTakeLayOutTheSamePieces)
{
    std::size_t total = 0;
    reserveSize(total, 3);             // [0, 3)
    reserveArray(total, 2, 5);         // [4, 14)
    reserveArray(total, sizeof(std::uint32_t), 2); // [16, 24)
    EXPECT_EQ(total, 24u);

    std::vector<unsigned char> block(total);
    std::size_t offset = 0;
    void* bytes = takeSize(block.data(), offset, 3);
    void* shorts = takeArray(block.data(), offset, 2, 5);
    void* words = takeArray(block.data(), offset, sizeof(std::uint32_t), 2);
    EXPECT_EQ(static_cast<unsigned char*>(bytes), block.data());
    EXPECT_EQ(static_cast<unsigned char*>(shorts), block.data() + 4);
    EXPECT_EQ(static_cast<unsigned char*>(words), block.data() + 16);
    EXPECT_EQ(offset, total);
}

TEST(ScopedArrayPointerTest, ReleaseHandsTheArrayOut)
{
    ScopedArrayPointer<int> owner(3);
    int* array = owner.allocate();
    EXPECT_EQ(array[2], 0);
    owner[1] = 7;
    int* released = owner.release();
    EXPECT_EQ(released, array);
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(released[1], 7);
    delete[] released;
}
