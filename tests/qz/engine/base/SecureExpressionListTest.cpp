#include "qz/engine/base/SecureExpressionList.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qz::engine::base {
namespace {

const std::string HEADER_BEFORE_COUNT = "// Automatically generated list, do not hand edit!\r\n\r\n"
                                        "// <QZ_BEGIN_SECURE_LUA_EXPRESSIONS_LIST>\r\n\r\n"
                                        "#define QZ_LUA_EXPRESSION_STRING_CHECKSUM ((uint32_t)(0x0))\r\n"
                                        "#define QZ_LUA_EXPRESSION_STRING_COUNT ";
const std::string HEADER_AFTER_COUNT =
    "\r\nstatic const char *secureLuaExpressionStrings[QZ_LUA_EXPRESSION_STRING_COUNT + 1] =\r\n{\r\n";
const std::string FOOTER = "\"_end_of_list_\"\r\n};\r\n\r\n// <QZ_END_SECURE_LUA_EXPRESSIONS_LIST>\r\n";

class SecureExpressionListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.path("data/misc/dev"));
        list.setBaseFolder(folder.path().c_str());
    }

    std::string fileText() const { return qz::test::ScratchFolder::read(list.getFilePath().getChars()); }

    qz::test::ScratchFolder folder;
    SecureExpressionList list;
};

TEST_F(SecureExpressionListTest, SavedListReadsBackWithItsEndMarker)
{
    const char* texts[] = {"a", "b"};
    list.setExpressions(texts, 2);
    ASSERT_TRUE(list.saveSecureLuaStrings());
    EXPECT_EQ(list.getFilePath().getChars(), folder.path("data/misc/dev/secure_lua_strings.txt"));
    EXPECT_EQ(fileText(), HEADER_BEFORE_COUNT + "2" + HEADER_AFTER_COUNT + "\"a\",\r\n\"b\",\r\n" + FOOTER);

    SecureExpressionList reader;
    reader.setBaseFolder(folder.path().c_str());
    ASSERT_TRUE(reader.loadSecureLuaStrings());
    ASSERT_EQ(reader.getCount(), 2u);
    EXPECT_STREQ(reader.getEntry(0), "a");
    EXPECT_STREQ(reader.getEntry(1), "b");
    EXPECT_STREQ(reader.getEntry(2), "_end_of_list_");
    EXPECT_EQ(reader.getEntry(3), nullptr);
}

TEST_F(SecureExpressionListTest, HeaderCountsOnlyTheExpressionsWritten)
{
    const char* texts[] = {"x.y == 1", "say(\"hi\")", "two\nlines", "", "tab\there\rok"};
    list.setExpressions(texts, 5);
    ASSERT_TRUE(list.saveSecureLuaStrings());
    EXPECT_EQ(fileText(),
              HEADER_BEFORE_COUNT + "3" + HEADER_AFTER_COUNT + "\"x.y == 1\",\r\n\"\",\r\n\"tab\there\rok\",\r\n" + FOOTER);

    ASSERT_TRUE(list.loadSecureLuaStrings());
    ASSERT_EQ(list.getCount(), 3u);
    EXPECT_STREQ(list.getEntry(1), "");
    EXPECT_STREQ(list.getEntry(2), "tab\there\rok");
}

TEST_F(SecureExpressionListTest, EmptyListSavesAndLoadsEmpty)
{
    ASSERT_TRUE(list.saveSecureLuaStrings());
    EXPECT_EQ(fileText(), HEADER_BEFORE_COUNT + "0" + HEADER_AFTER_COUNT + FOOTER);
    ASSERT_TRUE(list.loadSecureLuaStrings());
    EXPECT_EQ(list.getCount(), 0u);
    EXPECT_STREQ(list.getEntry(0), "_end_of_list_");
}

TEST_F(SecureExpressionListTest, UnreadableOrBracelessFileGivesOneEmptyText)
{
    for (const char* content : {static_cast<const char*>(nullptr), "\"a\",\r\n\"b\",\r\n", "{\n\"a\",\r\n"})
    {
        std::filesystem::remove(list.getFilePath().getChars());
        if (content != nullptr)
            folder.write("data/misc/dev/secure_lua_strings.txt", content);
        EXPECT_FALSE(list.loadSecureLuaStrings());
        ASSERT_EQ(list.getCount(), 1u);
        EXPECT_STREQ(list.getEntry(0), "");
        EXPECT_STREQ(list.getEntry(1), "_end_of_list_");
    }
}

TEST_F(SecureExpressionListTest, LoadingKeepsOnlyQuotedPieces)
{
    folder.write("data/misc/dev/secure_lua_strings.txt",
                 "junk {\r\n\"first\",\r\nunquoted\",\r\n\"_end_of_list_ but longer\",\r\n\"last\",\r\n\"_end_of_list_\"\r\n};\r\n");
    ASSERT_TRUE(list.loadSecureLuaStrings());
    ASSERT_EQ(list.getCount(), 2u);
    EXPECT_STREQ(list.getEntry(0), "first");
    EXPECT_STREQ(list.getEntry(1), "last");
}

TEST_F(SecureExpressionListTest, UncreatableFileWritesNothing)
{
    list.setBaseFolder(folder.path("missing").c_str());
    EXPECT_FALSE(list.saveSecureLuaStrings());
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

TEST(SecureExpressionBuiltInList, IsEmptyWithChecksumZero)
{
    EXPECT_TRUE(SecureExpressionList::isBuiltInSecureListEmpty());
    EXPECT_EQ(SecureExpressionList::getBuiltInSecureListChecksum(), 0u);
}

} // namespace
} // namespace qz::engine::base
