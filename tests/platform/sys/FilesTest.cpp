#include "platform/sys/Files.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using qz::platform::sys::Files;
using qz::platform::sys::FileStatus;
using qz::test::ScratchFolder;

bool exists(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

TEST(Files, OpenReadTakesFilesOnly)
{
    ScratchFolder scratch;
    Files& files = Files::current();
    scratch.write("f.bin", "0123456789");

    EXPECT_EQ(files.openRead(scratch.path().c_str()), -1) << "a folder is no file to read";
    EXPECT_EQ(files.openRead(scratch.path("missing").c_str()), -1);

    const int file = files.openRead(scratch.path("f.bin").c_str());
    ASSERT_GE(file, 0);
    char buffer[16] = {};
    std::uint64_t size = 0;
    EXPECT_TRUE(files.size(file, size));
    EXPECT_EQ(size, 10u);

    // readAt leaves the position where it was; read and seek move it.
    EXPECT_EQ(files.readAt(file, 6, buffer, 16), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(files.seek(file, 0, 1), 0);
    EXPECT_EQ(files.read(file, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "012");
    EXPECT_EQ(files.seek(file, -2, 2), 8);
    EXPECT_EQ(files.read(file, buffer, 16), 2);
    EXPECT_EQ(files.readAt(file, 100, buffer, 16), 0);
    files.close(file);
}

TEST(Files, TemporaryWriteModeWritesLikeBinary)
{
    ScratchFolder scratch;
    std::FILE* file = Files::current().openWrite(scratch.path("t.bin").c_str(), "wbT");
    ASSERT_NE(file, nullptr);
    std::fwrite("a\nb", 1, 3, file);
    std::fclose(file);
    EXPECT_EQ(ScratchFolder::read(scratch.path("t.bin")), "a\nb");
}

TEST(Files, StatFollowsLinksAndGivesUtcTime)
{
    ScratchFolder scratch;
    Files& files = Files::current();
    const std::string file = scratch.write("f.txt", "abc");
    const timespec times[2] = {{1000, 0}, {1234567890, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    ASSERT_EQ(::symlink(scratch.path().c_str(), scratch.path("link").c_str()), 0);

    const FileStatus status = files.stat(file.c_str());
    EXPECT_TRUE(status.exists);
    EXPECT_FALSE(status.isDir);
    EXPECT_EQ(status.size, 3u);
    EXPECT_EQ(status.mtimeUtc, 1234567890);
    EXPECT_TRUE(files.stat(scratch.path("link").c_str()).isDir);
    EXPECT_FALSE(files.stat(scratch.path("missing").c_str()).exists);
}

TEST(Files, DeleteTreeRemovesLinksNotTheirTargets)
{
    ScratchFolder outside;
    outside.write("keep/precious.txt", "x");
    ScratchFolder scratch;
    scratch.write("tree/a.txt", "a");
    scratch.write("tree/sub/b.txt", "b");
    ASSERT_EQ(::symlink(outside.path("keep").c_str(), scratch.path("tree/sub/folderLink").c_str()), 0);
    ASSERT_EQ(::symlink(outside.path("keep/precious.txt").c_str(), scratch.path("tree/fileLink").c_str()), 0);

    std::vector<std::string> undeletable;
    EXPECT_TRUE(Files::current().deleteTree(scratch.path("tree").c_str(), &undeletable));
    EXPECT_TRUE(undeletable.empty());
    EXPECT_FALSE(exists(scratch.path("tree")));
    EXPECT_EQ(ScratchFolder::read(outside.path("keep/precious.txt")), "x");

    // A link given as the tree is removed itself, with or without a final '/'.
    for (const char* given : {"topLink", "topLink/"}) {
        ASSERT_EQ(::symlink(outside.path("keep").c_str(), scratch.path("topLink").c_str()), 0);
        EXPECT_TRUE(Files::current().deleteTree(scratch.path(given).c_str(), nullptr)) << given;
        EXPECT_FALSE(exists(scratch.path("topLink"))) << given;
        EXPECT_TRUE(exists(outside.path("keep/precious.txt"))) << given;
    }
}

TEST(Files, DeleteTreeRefusesPathsOverTheLimit)
{
    ScratchFolder scratch;
    Files& files = Files::current();
    const std::string tooLong = scratch.path(std::string(Files::maxTreePathLength, 'a'));
    EXPECT_FALSE(files.deleteTree(tooLong.c_str(), nullptr));

    // A chain of folders whose deepest paths pass the limit, made relative to each folder.
    const std::string segment(250, 'd');
    int folder = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    std::size_t length = scratch.path().size();
    int depth = 0;
    while (length <= Files::maxTreePathLength + 300) {
        ASSERT_EQ(::mkdirat(folder, segment.c_str(), 0777), 0);
        const int child = ::openat(folder, segment.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        ASSERT_GE(child, 0);
        folder = child;
        length += 1 + segment.size();
        ++depth;
    }
    ::close(folder);

    EXPECT_FALSE(files.deleteTree(scratch.path(segment).c_str(), nullptr));
    EXPECT_TRUE(exists(scratch.path(segment))) << "what could not be reached stays";

    // Clean up from the bottom, relative to each folder.
    std::vector<int> chain{::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY)};
    for (int i = 0; i < depth; ++i) {
        const int child = ::openat(chain.back(), segment.c_str(), O_RDONLY | O_DIRECTORY);
        if (child < 0) {
            break;
        }
        chain.push_back(child);
    }
    while (chain.size() > 1) {
        ::close(chain.back());
        chain.pop_back();
        ::unlinkat(chain.back(), segment.c_str(), AT_REMOVEDIR);
    }
    ::close(chain.back());
}

TEST(Files, MoveCopiesAcrossFileSystems)
{
    ScratchFolder scratch;
    char pattern[] = "/dev/shm/qzmoveXXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        GTEST_SKIP() << "no /dev/shm";
    }
    const std::string other(pattern);
    struct stat a;
    struct stat b;
    if (::stat(scratch.path().c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
        ::rmdir(other.c_str());
        GTEST_SKIP() << "the temporary folders share one file system";
    }
    const std::string source = scratch.write("m.txt", "moved");
    const std::string target = other + "/m.txt";
    EXPECT_TRUE(Files::current().move(source.c_str(), target.c_str()));
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(ScratchFolder::read(target), "moved");
    ::unlink(target.c_str());
    ::rmdir(other.c_str());
}

TEST(Files, MakeTempFileCreatesNewFiles)
{
    ScratchFolder scratch;
    std::string first;
    std::string second;
    ASSERT_TRUE(Files::current().makeTempFile(scratch.path().c_str(), "qz", first));
    ASSERT_TRUE(Files::current().makeTempFile(scratch.path().c_str(), "qz", second));
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(scratch.path("qz"), 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
    EXPECT_TRUE(exists(first));
    EXPECT_FALSE(Files::current().makeTempFile(scratch.path("missing").c_str(), "qz", first));
}

} // namespace
