#include "qz/sys/SystemQueries.h"

#include "platform/sys/FakeSystemInfo.h"
#include "platform/sys/FakeUserFolders.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace qz::sys;
using qz::platform::sys::FakeSystemInfo;
using qz::platform::sys::FakeUserFolders;
using qz::platform::sys::SystemInfo;
using qz::platform::sys::UserFolders;
using qz::platform::sys::test::ScopedBackEnd;

TEST(SystemQueriesTest, ProcessorCountFallsBackToTwo)
{
    EXPECT_GE(getLogicalProcessorCount(), 1u);
    FakeSystemInfo info;
    ScopedBackEnd<SystemInfo> installed(info);
    EXPECT_EQ(getLogicalProcessorCount(), 2u);
    info.setLogicalProcessorCount(12);
    EXPECT_EQ(getLogicalProcessorCount(), 12u);
}

TEST(SystemQueriesTest, VersionAndNames)
{
    EXPECT_EQ(getWindowsVersion(), 0x601);
    EXPECT_STREQ(getPlatformName(), "pc");
    EXPECT_STREQ(getPlatformNameUpper(), "PC");
    EXPECT_STREQ(getOSName(), "windows");
    EXPECT_STREQ(getOSNameUpper(), "WINDOWS");
    EXPECT_EQ(getPlatformNumber(), 0);
}

TEST(SystemQueriesTest, ExecutablePathIsEmptyRatherThanCut)
{
    const std::string path = getExecutablePath();
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "qztests");

    FakeUserFolders folders;
    ScopedBackEnd<UserFolders> installed(folders);
    folders.setProgramPath("/" + std::string(5000, 'p'));
    EXPECT_STREQ(getExecutablePath(), "");
}

} // namespace
