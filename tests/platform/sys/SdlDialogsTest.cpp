#include "platform/sys/SdlDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using qz::platform::sys::DialogIcon;
using qz::platform::sys::SdlDialogs;

TEST(SdlDialogsTest, WithoutDisplayTheMessageGoesToTheFallbackStream)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    SdlDialogs dialogs([](const char*) -> const char* { return nullptr; }, stream);
    dialogs.show("Data in a.pak is corrupted. Reinstall the game.", "Fatal error", DialogIcon::Error);

    std::rewind(stream);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof(line), stream), nullptr);
    EXPECT_EQ(std::string(line), "Fatal error: Data in a.pak is corrupted. Reinstall the game.\n");
    std::fclose(stream);
}

TEST(SdlDialogsTest, StatusWindowWritesItsTextsUnderItsTitle)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    SdlDialogs dialogs([](const char*) -> const char* { return nullptr; }, stream);
    std::unique_ptr<qz::platform::sys::StatusWindow> window = dialogs.openStatusWindow(101);
    ASSERT_NE(window, nullptr);
    window->setTitle("Uploading");
    window->setItemText(1000, "12 of 40 files");
    EXPECT_FALSE(window->pumpMessages());

    std::rewind(stream);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof(line), stream), nullptr);
    EXPECT_EQ(std::string(line), "Uploading: 12 of 40 files\n");
    std::fclose(stream);
}

} // namespace
