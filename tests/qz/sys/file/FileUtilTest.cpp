#include "qz/sys/file/FileUtil.h"

#include "platform/sys/FakeUserFolders.h"
#include "platform/sys/Files.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using qz::string::TemporaryHeapString;
using qz::test::ScratchFolder;
namespace file = qz::sys::file;

bool exists(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

void setModified(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

/// A folder path under scratch, made of folders of 50 characters, at least length long.
std::string makeLongFolder(const ScratchFolder& scratch, std::size_t length)
{
    std::string folder = scratch.path();
    while (folder.size() < length) {
        folder += "/" + std::string(50, 'l');
        ::mkdir(folder.c_str(), 0777);
    }
    return folder;
}

TEST(FileUtil, LongPathsWork)
{
    ScratchFolder scratch;
    const std::string folder = makeLongFolder(scratch, 300);
    const std::string source = folder + "/source.txt";
    const std::string copy = folder + "/copy.txt";
    const std::string moved = folder + "/moved.txt";
    scratch.write(source.substr(scratch.path().size() + 1), "long");

    EXPECT_TRUE(file::fileExists(source.c_str()));
    EXPECT_TRUE(file::copyFile(source.c_str(), copy.c_str()));
    EXPECT_EQ(ScratchFolder::read(copy), "long");
    EXPECT_TRUE(file::moveFile(copy.c_str(), moved.c_str()));
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(file::deleteFile(moved.c_str()));
    EXPECT_FALSE(exists(moved));
    EXPECT_TRUE(file::deleteTree(scratch.path("l" + std::string(49, 'l')).c_str(), nullptr));
    EXPECT_FALSE(exists(source));

    // Past what the system takes: failures, not crashes.
    const std::string huge = scratch.path(std::string(5000, 'h'));
    EXPECT_FALSE(file::fileExists(huge.c_str()));
    EXPECT_FALSE(file::copyFile(huge.c_str(), copy.c_str()));
    EXPECT_FALSE(file::deleteFile(huge.c_str()));
    EXPECT_FALSE(file::removeDirectory(huge.c_str()));
    EXPECT_FALSE(file::moveFile(huge.c_str(), copy.c_str()));
    EXPECT_FALSE(file::deleteTree(huge.c_str(), nullptr));
    EXPECT_EQ(file::getFileTimeStamp(huge.c_str()), -1);
}

TEST(FileUtil, LongPathsReadMalformedUtf8AsReplacement)
{
    ScratchFolder scratch;
    // Names with a byte that is not UTF-8, padded so that the whole path is 199 or 200 long.
    const std::size_t base = scratch.path().size() + 1;
    ASSERT_LT(base + 10, file::longPathLength);
    const std::string name199 = "\xFF" + std::string(199 - base - 1, 's');
    const std::string name200 = "\xFF" + std::string(200 - base - 1, 't');
    const std::string replaced200 = "\xEF\xBF\xBD" + name200.substr(1);
    scratch.write(name199, "");
    scratch.write(name200, "");
    ASSERT_EQ(scratch.path(name199).size(), 199u);
    ASSERT_EQ(scratch.path(name200).size(), 200u);

    EXPECT_TRUE(file::fileExists(scratch.path(name199).c_str())) << "short paths pass as they are";
    EXPECT_FALSE(file::fileExists(scratch.path(name200).c_str())) << "long paths are decoded";
    scratch.write(replaced200, "");
    EXPECT_TRUE(file::fileExists(scratch.path(name200).c_str()));

    // Overlong forms of "../" never climb out of a folder.
    const std::string inner(220, 'i');
    ::mkdir(scratch.path(inner).c_str(), 0777);
    scratch.write("secret.txt", "s");
    const std::string climbing = scratch.path(inner + "/\xC0\xAE\xC0\xAE\xC0\xAFsecret.txt");
    ASSERT_TRUE(file::fileExists(scratch.path(inner + "/../secret.txt").c_str()));
    EXPECT_FALSE(file::fileExists(climbing.c_str()));
    EXPECT_FALSE(file::deleteFile(climbing.c_str()));
    EXPECT_TRUE(exists(scratch.path("secret.txt")));
}

TEST(FileUtil, CopyFileReportsEveryFailure)
{
    ScratchFolder scratch;
    const std::string empty = scratch.write("empty.bin", "");
    std::string big(40000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    const std::string large = scratch.write("large.bin", big);

    EXPECT_TRUE(file::copyFile(empty.c_str(), scratch.path("emptyCopy").c_str()));
    EXPECT_TRUE(exists(scratch.path("emptyCopy")));
    EXPECT_EQ(ScratchFolder::read(scratch.path("emptyCopy")), "");
    EXPECT_TRUE(file::copyFile(large.c_str(), scratch.path("largeCopy").c_str()));
    EXPECT_EQ(ScratchFolder::read(scratch.path("largeCopy")), big);

    EXPECT_FALSE(file::copyFile(scratch.path("missing").c_str(), scratch.path("fromMissing").c_str()));
    EXPECT_FALSE(exists(scratch.path("fromMissing")));
    EXPECT_FALSE(file::copyFile(scratch.path().c_str(), scratch.path("fromFolder").c_str()));
    EXPECT_FALSE(exists(scratch.path("fromFolder")));
    EXPECT_FALSE(file::copyFile(large.c_str(), "/dev/full")) << "a failed write is a failure";
    ::mkdir(scratch.path("folder").c_str(), 0777);
    EXPECT_FALSE(file::copyFile(large.c_str(), scratch.path("folder").c_str()));
    EXPECT_FALSE(file::copyFile(large.c_str(), large.c_str()));
    EXPECT_EQ(ScratchFolder::read(large), big) << "copying a file onto itself keeps it";
}

TEST(FileUtil, DeleteMoveAndRemoveKeepToTheirKind)
{
    ScratchFolder scratch;
    const std::string a = scratch.write("a.txt", "a");
    const std::string b = scratch.write("b.txt", "b");
    ::mkdir(scratch.path("folder").c_str(), 0777);

    EXPECT_FALSE(file::deleteFile(scratch.path("folder").c_str()));
    EXPECT_FALSE(file::removeDirectory(a.c_str()));
    EXPECT_FALSE(file::deleteFile(scratch.path("missing").c_str()));
    EXPECT_TRUE(file::moveFile(a.c_str(), b.c_str())) << "an existing target is replaced";
    EXPECT_EQ(ScratchFolder::read(b), "a");
    EXPECT_FALSE(file::moveFile(b.c_str(), scratch.path("folder").c_str()));
    EXPECT_FALSE(file::moveFile(scratch.path("missing").c_str(), a.c_str()));
    EXPECT_TRUE(file::removeDirectory(scratch.path("folder").c_str()));
    EXPECT_TRUE(file::deleteFile(b.c_str()));
}

TEST(FileUtil, DeleteTreeKeepsSkippedFoldersAndFails)
{
    ScratchFolder scratch;
    scratch.write("tree/a.txt", "a");
    scratch.write("tree/sub/.git/HEAD", "ref");
    scratch.write("tree/sub/b.txt", "b");
    scratch.write("tree/other/dev/notes.txt", "n");
    scratch.write("tree/other/c.txt", "c");

    TemporaryHeapString errors;
    EXPECT_FALSE(file::deleteTree(scratch.path("tree").c_str(), &errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(exists(scratch.path("tree/a.txt")));
    EXPECT_FALSE(exists(scratch.path("tree/sub/b.txt")));
    EXPECT_FALSE(exists(scratch.path("tree/other/c.txt")));
    EXPECT_EQ(ScratchFolder::read(scratch.path("tree/sub/.git/HEAD")), "ref");
    EXPECT_EQ(ScratchFolder::read(scratch.path("tree/other/dev/notes.txt")), "n");

    // Neither a file nor a missing path is a tree.
    const std::string plain = scratch.write("plain.txt", "p");
    EXPECT_FALSE(file::deleteTree(plain.c_str(), nullptr));
    EXPECT_TRUE(exists(plain));
    EXPECT_FALSE(file::deleteTree(scratch.path("missing").c_str(), nullptr));
    EXPECT_FALSE(file::deleteTree("", nullptr));
}

/// Files whose tree deletion leaves the given files behind; everything else fails.
class UndeletableFiles : public qz::platform::sys::Files
{
public:
    explicit UndeletableFiles(std::vector<std::string> left) : m_left(std::move(left)) {}
    int openRead(const char*) override { return -1; }
    std::int64_t read(int, void*, std::size_t) override { return -1; }
    std::int64_t readAt(int, std::uint64_t, void*, std::size_t) override { return -1; }
    std::int64_t seek(int, std::int64_t, int) override { return -1; }
    bool size(int, std::uint64_t&) override { return false; }
    void close(int) override {}
    std::FILE* openWrite(const char*, const char*) override { return nullptr; }
    qz::platform::sys::FileStatus stat(const char*) override { return {}; }
    void makeDirs(const char*) override {}
    bool remove(const char*) override { return false; }
    bool removeDir(const char*) override { return false; }
    bool move(const char*, const char*) override { return false; }
    bool copy(const char*, const char*) override { return false; }
    bool listDir(const char*, unsigned, std::vector<qz::platform::sys::DirEntry>&) override { return false; }
    bool makeTempFile(const char*, const char*, std::string&) override { return false; }
    bool deleteTree(const char*, std::vector<std::string>* undeletable) override
    {
        if (undeletable != nullptr) {
            *undeletable = m_left;
        }
        return true;
    }

private:
    std::vector<std::string> m_left;
};

TEST(FileUtil, DeleteTreeListsFilesItCouldNotDelete)
{
    UndeletableFiles files({"tree/a.txt", "tree/sub/b.txt"});
    qz::platform::sys::Files::install(&files);
    TemporaryHeapString errors("before\n");
    const bool deleted = file::deleteTree("tree", &errors);
    const bool deletedQuietly = file::deleteTree("tree", nullptr);
    qz::platform::sys::Files::install(nullptr);

    EXPECT_TRUE(deleted) << "undeletable files do not fail the call by themselves";
    EXPECT_TRUE(deletedQuietly);
    EXPECT_STREQ(errors.getChars(),
                 "before\nUnable to delete file tree/a.txt\nUnable to delete file tree/sub/b.txt\n");
}

TEST(FileUtil, CreateDirectoriesStopsAtTheLastSlash)
{
    ScratchFolder scratch;
    file::createDirectories(scratch.path("a/b/c").c_str());
    EXPECT_TRUE(exists(scratch.path("a/b")));
    EXPECT_FALSE(exists(scratch.path("a/b/c")));
    file::createDirectories(scratch.path("a/b/c/").c_str());
    EXPECT_TRUE(exists(scratch.path("a/b/c")));

    // A file in the way stops the folders below it, quietly.
    scratch.write("f", "");
    file::createDirectories(scratch.path("f/g/").c_str());
    EXPECT_FALSE(exists(scratch.path("f/g")));
}

TEST(FileUtil, TimeStampsAreUtcSeconds)
{
    ScratchFolder scratch;
    const std::string older = scratch.write("older", "");
    const std::string newer = scratch.write("newer", "");
    ASSERT_NO_FATAL_FAILURE(setModified(older, 1400000000));
    ASSERT_NO_FATAL_FAILURE(setModified(newer, 1400000001));

    EXPECT_EQ(file::getFileTimeStamp(older.c_str()), 1400000000);
    EXPECT_EQ(file::getFileTimeStamp(scratch.path("missing").c_str()), -1);
    EXPECT_TRUE(file::isNewer(newer.c_str(), older.c_str()));
    EXPECT_FALSE(file::isNewer(older.c_str(), newer.c_str()));
    EXPECT_FALSE(file::isNewer(older.c_str(), older.c_str()));
    EXPECT_TRUE(file::isNewer(older.c_str(), scratch.path("missing").c_str()));
}

TEST(FileUtil, TempFileNameIsANewFileInTheCurrentFolder)
{
    ScratchFolder scratch;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(::chdir(scratch.path().c_str()), 0);
    TemporaryHeapString first;
    TemporaryHeapString second;
    const bool madeFirst = file::getTempFileName(first);
    const bool madeSecond = file::getTempFileName(second);
    const bool firstExists = exists(first.getChars());
    ASSERT_EQ(::chdir(previous), 0);

    EXPECT_TRUE(madeFirst);
    EXPECT_TRUE(madeSecond);
    EXPECT_TRUE(firstExists);
    EXPECT_EQ(std::string(first.getChars()).rfind("./qz", 0), 0u) << first.getChars();
    EXPECT_FALSE(first.equals(second));
}

TEST(FileUtil, AppDataFolderIsWorkedOutOnce)
{
    // The only caller in this program, so the first call happens here.
    qz::platform::sys::FakeUserFolders folders;
    folders.setAppData("/home/player/.local/share/Velan1/");
    qz::platform::sys::UserFolders::install(&folders);
    const std::string first = file::getAppDataFolder();
    folders.setAppData("/elsewhere/Velan1/");
    const std::string second = file::getAppDataFolder();
    qz::platform::sys::UserFolders::install(nullptr);

    EXPECT_EQ(first, "/home/player/.local/share/");
    EXPECT_EQ(second, first);
}

} // namespace
