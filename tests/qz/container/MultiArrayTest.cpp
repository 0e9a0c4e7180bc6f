#include "qz/container/MultiArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::container::MultiArray;

namespace {

TEST(MultiArrayTest, SubscriptTakesRowThenColumnOverOneBlock)
{
    MultiArray<int, 2> table(3, 2); // 3 wide, 2 high
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 0; x < 3; ++x) {
            table[y][x] = static_cast<int>(10 * y + x);
        }
    }
    EXPECT_EQ(table.getExtent(0), 3u);
    EXPECT_EQ(table.getExtent(1), 2u);
    EXPECT_EQ(table.getElementCount(), 6u);
    // Element (x, y) sits at y * extent(0) + x: iteration runs row by row, x fastest.
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()), (std::vector<int>{0, 1, 2, 10, 11, 12}));
    EXPECT_EQ(table.atLinear(1 * 3 + 2), 12);

    const MultiArray<int, 2>& view = table;
    EXPECT_EQ(view[1][0], 10);
}

TEST(MultiArrayTest, ThreeDimensionsNarrowByTheExtentsBelow)
{
    MultiArray<int, 3> cube(2, 3, 4);
    cube[3][2][1] = 7;
    EXPECT_EQ(cube.atLinear(3 * (2 * 3) + 2 * 2 + 1), 7);
}

TEST(MultiArrayTest, ZeroExtentHasNothingToIterate)
{
    MultiArray<std::string, 2> table(0, 5);
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_EQ(table.begin(), nullptr);

    table.resizeWith({2, 2}, "cell");
    EXPECT_EQ(table[1][1], "cell");
    table.resize(4, 0);
    EXPECT_EQ(table.getElementCount(), 0u);
}

TEST(MultiArrayTest, ExtentsWhoseProductDoesNotFitAreRefused)
{
    MultiArray<char, 3> block(2, 3, 1);
    block[0][2][1] = 'x';
    // 65536 x 65536 is 2^32: cut to 32 bits it would have been an empty array.
    EXPECT_FALSE(block.resize(65536, 65536, 1));
    EXPECT_FALSE(block.resize(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_FALSE(block.resize(65537, 32768, 1));
    // Refused: the array is as it was.
    EXPECT_EQ(block.getElementCount(), 6u);
    EXPECT_EQ(block.getExtent(0), 2u);
    EXPECT_EQ(block[0][2][1], 'x');
    // A zero extent makes any product empty.
    EXPECT_TRUE(block.resize(0xFFFFFFFFu, 0xFFFFFFFFu, 0));
    EXPECT_EQ(block.getElementCount(), 0u);
}

} // namespace
