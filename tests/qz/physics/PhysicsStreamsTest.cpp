#include "qz/physics/InputStream.h"
#include "qz/physics/InternalInputStream.h"
#include "qz/physics/MemoryOutputStream.h"
#include "qz/physics/OutputStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qz::physics {
namespace {

class PhysicsStreamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qzphysstreamXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string folder;
};

TEST_F(PhysicsStreamsTest, ReadsGiveWhatIsLeftThenNothing)
{
    const std::string bytes(100, 'x');
    InternalInputStream memory(bytes.data(), 100);
    InputStream file(write("mesh.cmcook", bytes).c_str());
    ASSERT_EQ(file.getSize(), 100u);
    for (qz::platform::phys::ByteInput* input : {static_cast<qz::platform::phys::ByteInput*>(&memory),
                                                 static_cast<qz::platform::phys::ByteInput*>(&file)}) {
        char buffer[100];
        EXPECT_EQ(input->read(buffer, 60), 60u);
        EXPECT_EQ(input->read(buffer, 100), 40u);
        EXPECT_EQ(input->read(buffer, 100), 0u);
    }
    EXPECT_EQ(memory.getReader().getPosition(), 100u);
    EXPECT_FALSE(memory.getReader().hasError());
}

TEST_F(PhysicsStreamsTest, EmptyAndMissingFilesReadAsSizeZero)
{
    for (const std::string& path : {write("empty.cmcook", ""), folder + "/missing.cmcook", folder}) {
        InputStream input(path.c_str());
        EXPECT_EQ(input.getSize(), 0u) << path;
        char byte;
        EXPECT_EQ(input.read(&byte, 1), 0u);
    }
}

TEST_F(PhysicsStreamsTest, OutputReachesItsFileOnlyWhenDestroyed)
{
    const std::string path = write("out.smcook", "old contents");
    {
        OutputStream output(path.c_str());
        EXPECT_EQ(output.write("abc", 3), 3u);
        EXPECT_EQ(output.write("zzz", 0), 0u);
        EXPECT_EQ(output.write("de", 2), 2u);
        EXPECT_EQ(contents(path), "old contents");
    }
    EXPECT_EQ(contents(path), "abcde");

    const std::string fresh = folder + "/fresh.smcook";
    {
        OutputStream output(fresh.c_str());
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    // A folder that does not exist: writes collect, nothing is reported or created.
    {
        OutputStream output((folder + "/no/such.smcook").c_str());
        EXPECT_EQ(output.write("abc", 3), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/no"));
}

TEST_F(PhysicsStreamsTest, UndoHistoryPathsOpenAsTemporaryFiles)
{
    std::filesystem::create_directory(folder + "/undo_history");
    const std::string temporary = folder + "/undo_history/step.smcook";
    {
        OutputStream output(temporary.c_str());
        EXPECT_STREQ(output.getFileMode(), "wbT");
        output.write("x", 1);
    }
    EXPECT_EQ(contents(temporary), "x");
    EXPECT_STREQ(OutputStream((folder + "/undo_history.smcook").c_str()).getFileMode(), "wb");
}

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
