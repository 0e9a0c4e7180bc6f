#include "platform/sys/SdlDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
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

} // namespace
