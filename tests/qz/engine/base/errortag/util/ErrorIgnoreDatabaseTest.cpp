#include "qz/engine/base/errortag/util/ErrorIgnoreDatabase.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qz::engine::base::errortag::util {
namespace {

const std::string DO_NOT_EDIT = "-- Do not hand edit! (Use the editor user interface instead)\r\n";
const std::string NOTICE = "-- Notice, this file is not fully compatible with the editor global ignore database file "
                           "format, even though it looks very similar.\r\n";
const std::string CACHE = "-- This file is a temporary local cache only.\r\n";

constexpr std::int32_t LOCAL = ErrorIgnoreDatabase::LOCAL_IGNORES;
constexpr std::int32_t GLOBAL = ErrorIgnoreDatabase::GLOBAL_IGNORES;
constexpr std::int32_t TASKED = ErrorIgnoreDatabase::TASKED_ERRORS;

/// A database on a scratch folder that has a "config/" folder.
class ErrorTagIgnoreDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.path("config"));
        database.setBaseFolder(folder.path().c_str());
        anyGUID = GUID::makeSequential(1, 100, true);
    }

    std::string file(std::int32_t list) const { return database.getListPath(list).getChars(); }
    std::string read(std::int32_t list) const { return qz::test::ScratchFolder::read(file(list)); }

    qz::test::ScratchFolder folder;
    ErrorIgnoreDatabase database;
    GUID anyGUID;
    const GUID someGUID = GUID::fromRawWords(1, 2, 3, 4);
};

TEST_F(ErrorTagIgnoreDatabaseTest, ListsLiveInTheirFilesUnderTheBaseFolder)
{
    EXPECT_EQ(file(LOCAL), folder.path("config/local_warning_ignores.txt"));
    EXPECT_EQ(file(GLOBAL), folder.path("config/global_warning_ignores_cache.txt"));
    EXPECT_EQ(file(TASKED), folder.path("config/tasked_errors_cache.txt"));
    for (std::int32_t outside : {-1, 3})
    {
        EXPECT_TRUE(database.getListPath(outside).isEmpty());
        EXPECT_FALSE(database.addEntry(outside, "id", "note", someGUID));
        EXPECT_FALSE(database.loadList(outside));
        EXPECT_FALSE(database.writeList(outside));
        EXPECT_EQ(database.getEntries(outside).size(), 0u);
    }
}

TEST_F(ErrorTagIgnoreDatabaseTest, CommentBlockStandsBeforeEveryEntry)
{
    database.setAnyGUID(anyGUID);
    ASSERT_TRUE(database.addEntry(GLOBAL, "first", "why", someGUID));
    ASSERT_TRUE(database.addEntry(GLOBAL, "second", "", anyGUID));
    EXPECT_EQ(read(GLOBAL), DO_NOT_EDIT + NOTICE + CACHE + "GUID('0x00000001','0x00000002','0x00000003','0x00000004')," +
                                "first<-- DB_SEP -->why\r\n" + DO_NOT_EDIT + NOTICE + CACHE +
                                "ANY_GUID,second<-- DB_SEP -->\r\n");

    ASSERT_TRUE(database.addEntry(LOCAL, "a", "b", GUID_NONE));
    EXPECT_EQ(read(LOCAL), DO_NOT_EDIT + NOTICE + "GUID_NONE,a<-- DB_SEP -->b\r\n");

    database.clearList(LOCAL);
    ASSERT_TRUE(database.writeList(LOCAL));
    EXPECT_EQ(read(LOCAL), "");
}

TEST_F(ErrorTagIgnoreDatabaseTest, WrittenListsReadBackWithTheAnyGUID)
{
    database.setAnyGUID(anyGUID);
    database.addEntry(TASKED, "tag, with comma", "note (with) <-- DB_SEP --> inside", someGUID);
    database.addEntry(TASKED, "any", "n", anyGUID);
    database.addEntry(TASKED, "none", "", GUID_NONE);
    database.addEntry(TASKED, "any", "n", anyGUID);

    ErrorIgnoreDatabase reader;
    reader.setBaseFolder(folder.path().c_str());
    reader.setAnyGUID(anyGUID);
    ASSERT_TRUE(reader.loadList(TASKED));
    const auto& entries = reader.getEntries(TASKED);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].guid, someGUID);
    EXPECT_EQ(entries[0].tagId, "tag, with comma");
    EXPECT_EQ(entries[0].note, "note (with) <-- DB_SEP --> inside");
    EXPECT_EQ(entries[1].guid, anyGUID);
    EXPECT_EQ(entries[2].guid, GUID_NONE);
    EXPECT_EQ(entries[2].tagId, "none");
    EXPECT_EQ(entries[3].tagId, "any");
}

TEST_F(ErrorTagIgnoreDatabaseTest, ReadingSkipsMalformedLinesAndAnUnendedLastLine)
{
    folder.write("config/local_warning_ignores.txt",
                 "-- a comment,x<-- DB_SEP -->y\r\n"
                 "\n"
                 "GUID('0x1','0x2','0x3','0x4'),parenthesised<-- DB_SEP -->note\r"
                 ",leading comma<-- DB_SEP -->n\n"
                 "GUID_NONE,no separator\r\n"
                 "not a guid,fallback<-- DB_SEP -->\n"
                 "ANY_GUID,unended<-- DB_SEP -->n");
    ASSERT_TRUE(database.loadList(LOCAL));
    const auto& entries = database.getEntries(LOCAL);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].guid, someGUID);
    EXPECT_EQ(entries[0].tagId, "parenthesised");
    EXPECT_EQ(entries[0].note, "note");
    EXPECT_EQ(entries[1].guid, GUID_NONE);
    EXPECT_EQ(entries[1].tagId, "fallback");
}

TEST_F(ErrorTagIgnoreDatabaseTest, LoadingReplacesTheListAndAMissingFileEmptiesIt)
{
    database.addEntry(LOCAL, "kept", "", someGUID);
    std::filesystem::remove(file(LOCAL));
    ASSERT_TRUE(database.loadList(LOCAL));
    EXPECT_EQ(database.getEntries(LOCAL).size(), 0u);
}

TEST_F(ErrorTagIgnoreDatabaseTest, RemovingWritesOnlyWhenAnEntryGoes)
{
    database.addEntry(LOCAL, "a", "1", someGUID);
    database.addEntry(LOCAL, "b", "2", someGUID);
    database.addEntry(LOCAL, "a", "3", GUID_NONE);
    folder.write("config/local_warning_ignores.txt", "left alone");

    EXPECT_FALSE(database.removeEntry(LOCAL, "c", someGUID));
    EXPECT_FALSE(database.removeEntry(LOCAL, "b", GUID_NONE));
    EXPECT_EQ(read(LOCAL), "left alone");

    EXPECT_TRUE(database.removeEntry(LOCAL, "a", someGUID));
    const auto& entries = database.getEntries(LOCAL);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tagId, "b");
    EXPECT_EQ(entries[1].note, "3");
    EXPECT_EQ(read(LOCAL).find("left alone"), std::string::npos);
}

TEST_F(ErrorTagIgnoreDatabaseTest, TextsThatWouldNotReadBackAreRefused)
{
    const struct
    {
        const char* tagId;
        const char* note;
    } refused[] = {{"two\nlines", ""}, {"carriage\rreturn", ""}, {"id", "note\r\nmore"}, {"id", "a\nb"},
                   {"a<-- DB_SEP -->b", ""}};
    for (const auto& entry : refused)
        EXPECT_FALSE(database.addEntry(LOCAL, entry.tagId, entry.note, someGUID)) << entry.tagId;
    EXPECT_EQ(database.getEntries(LOCAL).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file(LOCAL)));
}

TEST_F(ErrorTagIgnoreDatabaseTest, UnwritableFileLeavesTheListInMemory)
{
    ErrorIgnoreDatabase elsewhere;
    elsewhere.setBaseFolder(folder.path("missing").c_str());
    EXPECT_TRUE(elsewhere.addEntry(LOCAL, "id", "", someGUID));
    EXPECT_FALSE(elsewhere.writeList(LOCAL));
    EXPECT_EQ(elsewhere.getEntries(LOCAL).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

TEST_F(ErrorTagIgnoreDatabaseTest, IgnoresMatchByGUIDOrForAnyObject)
{
    const GUID other = GUID::makeSequential(1, 200, false);
    database.addEntry(LOCAL, "exact", "", someGUID);
    database.addEntry(TASKED, "none", "", GUID_NONE);
    database.addEntry(GLOBAL, "everywhere", "", anyGUID);

    EXPECT_TRUE(database.isIgnored(someGUID, "exact"));
    EXPECT_FALSE(database.isIgnored(other, "exact"));
    EXPECT_FALSE(database.isIgnored(someGUID, "exac"));
    EXPECT_FALSE(database.isIgnored(someGUID, nullptr));
    // While the any-GUID is still the none GUID, a none-GUID entry matches only none GUIDs.
    EXPECT_TRUE(database.isIgnored(GUID_NONE, "none"));
    EXPECT_FALSE(database.isIgnored(someGUID, "none"));
    EXPECT_FALSE(database.isIgnored(other, "everywhere"));

    database.setAnyGUID(anyGUID);
    EXPECT_TRUE(database.isIgnored(other, "everywhere"));
    EXPECT_TRUE(database.isIgnored(GUID_NONE, "everywhere"));
}

} // namespace
} // namespace qz::engine::base::errortag::util
