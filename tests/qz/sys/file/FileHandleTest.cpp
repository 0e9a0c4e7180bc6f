#include "qz/sys/file/FileHandle.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::sys::file::FileHandle;
using qz::test::ScratchFolder;

TEST(FileHandle, ReadsSeeksAndReadsAtOffsets)
{
    ScratchFolder scratch;
    const std::string path = scratch.write("data.bin", "0123456789");
    FileHandle handle;
    ASSERT_TRUE(handle.open(path.c_str()));
    EXPECT_EQ(handle.getSize(), 10);

    char buffer[16] = {};
    EXPECT_EQ(handle.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(handle.tell(), 4);

    // A read at an offset leaves the position after the bytes it read.
    EXPECT_EQ(handle.readAt(7, buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "78");
    EXPECT_EQ(handle.tell(), 9);
    EXPECT_EQ(handle.readAt(8, buffer, 16), 2u);
    EXPECT_EQ(handle.readAt(-1, buffer, 1), 0u);

    const struct
    {
        std::int64_t offset;
        int origin;
        std::int64_t expected;
    } seeks[] = {{3, 0, 3}, {2, 1, 5}, {-1, 2, 9}, {6, 7, 6}, {-20, 0, 6}};
    for (const auto& s : seeks) {
        handle.seek(s.offset, s.origin);
        EXPECT_EQ(handle.tell(), s.expected) << s.offset << " from " << s.origin;
    }
    EXPECT_EQ(handle.read(buffer, 16), 4u);
    EXPECT_EQ(handle.read(buffer, 16), 0u);
}

TEST(FileHandle, ClosedOrFailedHandlesAnswerZero)
{
    ScratchFolder scratch;
    const std::string path = scratch.write("data.bin", "abc");
    FileHandle handle;
    char buffer[4];
    EXPECT_EQ(handle.read(buffer, 4), 0u);
    EXPECT_EQ(handle.readAt(0, buffer, 4), 0u);
    EXPECT_EQ(handle.getSize(), 0);
    EXPECT_EQ(handle.tell(), 0);
    handle.seek(1, 0);

    ASSERT_TRUE(handle.open(path.c_str()));
    EXPECT_FALSE(handle.open(scratch.path("missing").c_str())) << "closes what it held first";
    EXPECT_FALSE(handle.isOpen());
    EXPECT_FALSE(handle.open(scratch.path().c_str())) << "a folder is no file";
    handle.close();
    handle.close();
}

} // namespace
