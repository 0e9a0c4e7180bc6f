#include "qz/file/package/CustomizableStandardFilePackage.h"

#include "qz/file/FileManager.h"
#include "qz/file/MemoryFilePackage.h"
#include "qz/file/package/ScopedBasePath.h"
#include "qz/file/package/SecurityCheckingMultiFilePackage.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qz::file::package {
namespace {

using qz::string::DynamicString;

/// Loose files rooted at "./" below a scratch folder (the base folder), "mod/" excluded.
class LooseFiles : public ::testing::Test
{
protected:
    LooseFiles() : m_base(m_scratch.path() + "/")
    {
        m_scratch.write("data/a.txt", "alpha");
        m_scratch.write("data/sub/b.txt", "beta");
        m_scratch.write("data/empty.txt", "");
        m_scratch.write("mod/secret.txt", "modded");
        m_scratch.write("top.txt", "top");
        CustomizableStandardFilePackage::Exclusions exclusions;
        exclusions.prefixes.pushBack(DynamicString("mod/"));
        package = std::make_unique<CustomizableStandardFilePackage>("./", exclusions);
    }

    std::vector<std::string> find(IFilePackage& source, const char* folder, std::uint32_t flags)
    {
        FoundFileMap found;
        source.findFiles(found, folder, flags);
        std::vector<std::string> names;
        for (const auto& entry : found)
            names.emplace_back(entry.first.getChars());
        std::sort(names.begin(), names.end());
        return names;
    }

    qz::test::ScratchFolder m_scratch;
    test::ScopedBasePath m_base;
    std::unique_ptr<CustomizableStandardFilePackage> package;
};

TEST_F(LooseFiles, ExcludedFolderIsNeitherListedNorReportedButStillRead)
{
    EXPECT_FALSE(package->fileExists(DynamicString("mod/secret.txt")));
    EXPECT_TRUE(package->fileExists(DynamicString("data/a.txt")));
    EXPECT_TRUE(package->fileExists(DynamicString("data/sub")));
    EXPECT_TRUE(find(*package, "mod", 0).empty());
    for (const std::string& name : find(*package, "", 0))
        EXPECT_NE(name.rfind("mod/", 0), 0u) << name;
    EXPECT_EQ(test::contents(package->readFile(DynamicString("mod/secret.txt"))), "modded");
}

TEST_F(LooseFiles, RefusesWritesAndDeletesOutsideItsFolderOrUnderAnExclusion)
{
    const char* refused[] = {"mod/new.txt", "../escape.txt", "data/../../escape.txt", "/tmp/abs.txt",
                             "\\abs.txt", "c:evil.txt", "data/..", "mod/secret.txt"};
    for (const char* name : refused) {
        EXPECT_FALSE(package->writeFile(name, "x", 1, true)) << name;
        EXPECT_FALSE(package->deleteFile(name)) << name;
    }
    EXPECT_EQ(qz::test::ScratchFolder::read(m_scratch.path("mod/secret.txt")), "modded");
    EXPECT_FALSE(std::filesystem::exists(m_scratch.path() + "/../escape.txt"));
    EXPECT_FALSE(package->writeFile("data/huge.bin", "x", 0x100000000ull, false));

    EXPECT_TRUE(package->writeFile("data/..name", "ok", 2, false)) << "dots inside a name are fine";
    EXPECT_TRUE(package->deleteFile("data/..name"));
    EXPECT_FALSE(package->deleteFile("data/..name"));
}

TEST_F(LooseFiles, WritingCreatesMissingFoldersOnlyWhenAsked)
{
    EXPECT_FALSE(package->writeFile("a/b/c.bin", "xyz", 3, false));
    EXPECT_TRUE(package->writeFile("a/b/c.bin", "xyz", 3, true));
    EXPECT_EQ(qz::test::ScratchFolder::read(m_scratch.path("a/b/c.bin")), "xyz");
    EXPECT_TRUE(package->writeFile("a/b/c.bin", "", 0, false));
    EXPECT_EQ(qz::test::ScratchFolder::read(m_scratch.path("a/b/c.bin")), "");
}

TEST_F(LooseFiles, FindFlagsChooseFilesFoldersAndDepth)
{
    struct Case
    {
        std::uint32_t flags;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, {"data/a.txt", "data/empty.txt", "data/sub", "data/sub/b.txt"}},
        {SkipFiles, {"data/sub"}},
        {SkipFolders, {"data/a.txt", "data/empty.txt", "data/sub/b.txt"}},
        {NoRecursion, {"data/a.txt", "data/empty.txt", "data/sub"}},
        {SkipFolders | NoRecursion, {"data/a.txt", "data/empty.txt"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(*package, "data", c.flags), c.names) << "flags " << c.flags;
}

TEST_F(LooseFiles, EmptyFileLetsTheNextPackageAnswer)
{
    EXPECT_FALSE(package->readFile(DynamicString("data/empty.txt")).isValid());
    EXPECT_FALSE(package->readFile(DynamicString("data/missing.txt")).isValid());

    FileManager manager;
    auto* aggregate = new SecurityCheckingMultiFilePackage;
    auto* memory = new test::MemoryFilePackage;
    memory->files = {{"data/empty.txt", "from memory"}, {"data/a.txt", "shadowed"}, {"data/z.txt", "z"}};
    aggregate->addPackage(package.release(), false);
    aggregate->addPackage(memory, false);
    manager.addPackage(aggregate);
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("data/empty.txt"))), "from memory");
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("data/a.txt"))), "alpha");

    qz::container::Vector<DynamicString> withSlash;
    qz::container::Vector<DynamicString> withoutSlash;
    manager.findFiles(withSlash, "data/", NoRecursion);
    manager.findFiles(withoutSlash, "data", NoRecursion);
    EXPECT_EQ(withSlash.size(), 4u) << "a name in two packages is listed once";
    EXPECT_EQ(withoutSlash.size(), withSlash.size());
}

TEST_F(LooseFiles, LocatesFilesAndIgnoresArchiveOrder)
{
    DynamicString path;
    std::uint32_t offset = 7;
    std::uint32_t size = 0;
    ASSERT_TRUE(package->getFileLocation(DynamicString("data/a.txt"), path, offset, &size));
    EXPECT_EQ(path, DynamicString(m_scratch.path("data/a.txt").c_str()));
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(package->getFileLocation(DynamicString("data/none.txt"), path, offset, &size));
    EXPECT_FALSE(package->isPackedFile(DynamicString("data/a.txt")));

    ReadRequest requests[2] = {{DynamicString("data/a.txt"), nullptr, 5, 1}, {DynamicString("top.txt"), nullptr, 9, 2}};
    package->sortByArchiveOrder(requests, 2);
    EXPECT_EQ(requests[0].archiveOffset, 5u);
    EXPECT_EQ(requests[1].orderKey, 2);
}

TEST_F(LooseFiles, EmptySubstringExcludesEverythingAndLongPathsAreRefused)
{
    CustomizableStandardFilePackage::Exclusions exclusions;
    exclusions.substrings.pushBack(DynamicString(""));
    CustomizableStandardFilePackage all("./", exclusions);
    EXPECT_FALSE(all.fileExists(DynamicString("top.txt")));
    EXPECT_TRUE(find(all, "", 0).empty());

    const std::string longName = "data/" + std::string(600, 'x');
    EXPECT_FALSE(package->readFile(DynamicString(longName.c_str())).isValid());
    EXPECT_FALSE(package->fileExists(DynamicString(longName.c_str())));
}

} // namespace
} // namespace qz::file::package
