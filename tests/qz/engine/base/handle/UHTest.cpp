#include "qz/engine/base/handle/UH.h"

#include <gtest/gtest.h>

using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;

namespace {

TEST(UHTest, FieldsSitInTheirBits)
{
    struct Case
    {
        std::uint32_t value;
        std::uint32_t kind;
        std::uint32_t generation;
        std::uint32_t slot;
    };
    const Case cases[] = {
        {0x00000000u, 0, 0, 0},
        {0x60080000u, 3, 1, 0},
        {0x60100000u, 3, 2, 0},
        {0x4008FFFFu, 2, 1, 0xFFFF},
        {0x0007FFFFu, 0, 0, 524287},
        {0x1FF80000u, 0, 1023, 0},
        {0x7FFFFFFFu, 3, 1023, 524287},
        // The dead mark belongs to no field.
        {0xA0080005u, 1, 1, 5},
    };
    for (const Case& c : cases) {
        const UH uh(c.value);
        EXPECT_EQ(c.kind, getKind(uh)) << std::hex << c.value;
        EXPECT_EQ(c.generation, getGeneration(uh)) << std::hex << c.value;
        EXPECT_EQ(c.slot, getSlot(uh)) << std::hex << c.value;
        EXPECT_EQ(c.kind == 1, isApplicationUH(uh));
        EXPECT_EQ(c.kind == 2, isStateUH(uh));
    }
}

TEST(UHTest, NoneIsZeroAndTheDefault)
{
    EXPECT_EQ(0u, UH_NONE.getValue());
    EXPECT_EQ(UH_NONE, UH());
    EXPECT_NE(UH_NONE, UH(0x60080000u));
    EXPECT_LT(UH(1), UH(2));
    EXPECT_EQ(4u, sizeof(UH));
}

} // namespace
