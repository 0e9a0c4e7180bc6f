#include "platform/sys/PosixUserFolders.h"

#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using qz::platform::sys::PosixUserFolders;
using qz::platform::sys::UserFolders;
using qz::platform::sys::test::ScopedVariable;
using qz::platform::sys::test::tableEnvironment;

TEST(PosixUserFoldersTest, AppDataFollowsOverrideThenDataHomeThenHome)
{
    const struct
    {
        std::map<std::string, std::string> environment;
        const char* expected;
    } cases[] = {
        {{{"QZ_APPDATA", "/srv/qz"}, {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/srv/qz/"},
        {{{"QZ_APPDATA", "/srv/qz/"}}, "/srv/qz/"},
        {{{"QZ_APPDATA", ""}, {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/Velan1/"},
        {{{"XDG_DATA_HOME", "/data/"}}, "/data/Velan1/"},
        // A relative data home is ignored, as the base-directory rules ask.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Velan1/"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/Velan1/"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosixUserFolders(tableEnvironment(c.environment)).appData(), c.expected);
    }
}

TEST(PosixUserFoldersTest, CurrentBackEndReadsTheProcessEnvironment)
{
    const std::string base = testing::TempDir() + "qz-appdata";
    {
        ScopedVariable overrideUnset("QZ_APPDATA", nullptr);
        ScopedVariable dataHome("XDG_DATA_HOME", base.c_str());
        EXPECT_EQ(UserFolders::current().appData(), base + "/Velan1/");
    }
    ScopedVariable overridden("QZ_APPDATA", (base + "/own").c_str());
    EXPECT_EQ(UserFolders::current().appData(), base + "/own/");
}

TEST(PosixUserFoldersTest, ProgramPathAndTempDir)
{
    const std::string program = UserFolders::current().programPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    EXPECT_EQ(program.substr(program.rfind('/') + 1), "qztests");

    EXPECT_EQ(PosixUserFolders(tableEnvironment({{"TMPDIR", "/var/tmp"}})).tempDir(), "/var/tmp/");
    EXPECT_EQ(PosixUserFolders(tableEnvironment({})).tempDir(), "/tmp/");
}

} // namespace
