#include "qz/sys/file/AsyncFileReader.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::sys::file::AsyncFileReader;
using qz::test::ScratchFolder;

TEST(AsyncFileReader, CountIsKnownAfterTheWait)
{
    ScratchFolder scratch;
    const std::string path = scratch.write("data.bin", "abcdefgh");
    AsyncFileReader reader;
    ASSERT_TRUE(reader.open(path.c_str()));
    EXPECT_EQ(reader.getSize(), 8u);

    char buffer[8] = {};
    std::uint32_t count = 99;
    ASSERT_TRUE(reader.startRead(5, buffer, 8));
    EXPECT_TRUE(reader.isReading());
    EXPECT_FALSE(reader.getResult(count));
    reader.waitForRead();
    EXPECT_FALSE(reader.isReading());
    ASSERT_TRUE(reader.getResult(count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(buffer, 3), "fgh");

    reader.close();
    EXPECT_FALSE(reader.isReading());
    EXPECT_FALSE(reader.startRead(0, buffer, 8));
    EXPECT_EQ(reader.getSize(), 0u);
    EXPECT_FALSE(reader.open(scratch.path("missing").c_str()));
}

} // namespace
