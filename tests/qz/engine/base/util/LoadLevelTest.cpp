#include "qz/engine/base/util/LoadLevel.h"

#include <gtest/gtest.h>

#include <limits>

namespace qz::engine::base::util {
namespace {

TEST(LoadLevelTest, StaysAtItsStartValueAndFullBlend)
{
    LoadLevel level;
    // Windows pass (the samples only ever read the maximum), also with odd frame times.
    for (float t : {0.016f, 0.5f, 2.9f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.2f})
        for (int i = 0; i < 20; ++i)
            level.update(t);
    EXPECT_EQ(100, level.getLevel());
    EXPECT_EQ(1.0f, level.getBlend());
    EXPECT_EQ(100, getMaxLoadLevel());
}

} // namespace
} // namespace qz::engine::base::util
