#include "qz/physics/OutputStream.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qz::physics {
namespace {

using qz::test::ScratchFolder;

TEST(PhysicsOutputStreamTest, OutputReachesItsFileOnlyWhenDestroyed)
{
    ScratchFolder folder;
    const std::string path = folder.write("out.smcook", "old contents");
    {
        OutputStream output(path.c_str());
        EXPECT_EQ(output.write("abc", 3), 3u);
        EXPECT_EQ(output.write("zzz", 0), 0u);
        EXPECT_EQ(output.write("de", 2), 2u);
        EXPECT_EQ(ScratchFolder::read(path), "old contents");
    }
    EXPECT_EQ(ScratchFolder::read(path), "abcde");

    const std::string fresh = folder.path("fresh.smcook");
    {
        OutputStream output(fresh.c_str());
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    // A folder that does not exist: writes collect, nothing is reported or created.
    {
        OutputStream output(folder.path("no/such.smcook").c_str());
        EXPECT_EQ(output.write("abc", 3), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path("no")));
}

TEST(PhysicsOutputStreamTest, UndoHistoryPathsOpenAsTemporaryFiles)
{
    ScratchFolder folder;
    const std::string temporary = folder.write("undo_history/step.smcook", "");
    {
        OutputStream output(temporary.c_str());
        EXPECT_STREQ(output.getFileMode(), "wbT");
        output.write("x", 1);
    }
    EXPECT_EQ(ScratchFolder::read(temporary), "x");
    EXPECT_STREQ(OutputStream(folder.path("undo_history.smcook").c_str()).getFileMode(), "wb");
}

} // namespace
} // namespace qz::physics
