#include "qz/sys/file/DirectoryIterator.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qz::sys::file::DirectoryEntry;
using qz::sys::file::DirectoryIterator;
using qz::test::ScratchFolder;

/// Every entry of a walk as "name" or "name/" for folders, sorted.
std::vector<std::string> walk(const std::string& path, std::uint32_t flags)
{
    DirectoryIterator iterator;
    iterator.open(path.c_str(), flags);
    std::vector<std::string> names;
    while (const DirectoryEntry* entry = iterator.next()) {
        names.push_back(std::string(entry->name.getChars()) + (entry->isDirectory ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DirectoryIterator, FiltersAndSkippedFolders)
{
    ScratchFolder scratch;
    scratch.write("a.txt", "");
    scratch.write("sub/inner.txt", "");
    scratch.write(".git/HEAD", "");
    scratch.write("dev/x", "");
    scratch.write("CVS/Root", "");
    scratch.write(".svn/entries", "");
    scratch.write("devices/y", "");
    scratch.write(".gitignore", "");
    ::symlink(scratch.path("sub").c_str(), scratch.path("subLink").c_str());

    const struct
    {
        std::uint32_t flags;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {".gitignore", "a.txt", "devices/", "sub/", "subLink/"}},
        {DirectoryIterator::includeSkippedFolders,
         {".git/", ".gitignore", ".svn/", "CVS/", "a.txt", "dev/", "devices/", "sub/", "subLink/"}},
        {DirectoryIterator::directoriesOnly, {"devices/", "sub/", "subLink/"}},
        {DirectoryIterator::filesOnly, {".gitignore", "a.txt"}},
        {DirectoryIterator::directoriesOnly | DirectoryIterator::includeSkippedFolders,
         {".git/", ".svn/", "CVS/", "dev/", "devices/", "sub/", "subLink/"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walk(scratch.path(), c.flags), c.expected) << "flags " << c.flags;
    }
}

TEST(DirectoryIterator, EndsForGood)
{
    ScratchFolder scratch;
    scratch.write("only.txt", "");

    DirectoryIterator iterator;
    iterator.open(scratch.path().c_str(), 0);
    ASSERT_TRUE(iterator.isOpen());
    const DirectoryEntry* entry = iterator.next();
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name.getChars(), "only.txt");
    EXPECT_FALSE(entry->isDirectory);
    EXPECT_EQ(iterator.next(), nullptr);
    EXPECT_EQ(iterator.next(), nullptr);
    EXPECT_EQ(iterator.getNextCallCount(), 3u);

    iterator.open(scratch.path("missing").c_str(), 0);
    EXPECT_FALSE(iterator.isOpen());
    EXPECT_EQ(iterator.next(), nullptr);
    iterator.open(scratch.path("only.txt").c_str(), 0);
    EXPECT_EQ(iterator.next(), nullptr) << "a file is no folder to walk";
}

} // namespace
