#include "qz/physics/MemoryOutputStream.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::physics {
namespace {

TEST(PhysicsMemoryOutputStreamTest, CollectsWhatIsWritten)
{
    MemoryOutputStream output;
    EXPECT_EQ(output.write("abc", 3), 3u);
    EXPECT_EQ(output.write("", 0), 0u);
    EXPECT_EQ(output.write("d", 1), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.getBuffer().getData()), output.getBuffer().getSize()),
              "abcd");
}

} // namespace
} // namespace qz::physics
