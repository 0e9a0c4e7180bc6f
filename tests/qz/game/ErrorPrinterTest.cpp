#include "qz/game/ErrorPrinter.h"

#include "qz/util/OptionsFileModifier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ErrorPrinterTest, PrintsEachKindOfProblemOnALineOfItsOwn)
{
    qz::game::ErrorPrinter printer;
    qz::util::OptionsFileModifier options(&printer);
    const std::string text = "setOption(renderingModule, \"VSync\", TRUE)\n"
                             "bad line\n"
                             "setOption(renderingModule, \"RefreshRate\", abc)\n";
    testing::internal::CaptureStdout();
    options.loadFromMemory(text.data(), text.size());
    printer.onError("plain");
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "ERROR: Expected a setOption(...) line. (at line 2)\r\n"
                       "WARNING: Parsing for module \"renderingModule\" property \"VSync\" value was loosely "
                       "interpreted as boolean type, though the string did not appear to be of that type.\r\n"
                       "ERROR: Could not parse the value for module \"renderingModule\" property \"RefreshRate\" as "
                       "integer type. (The string to parse was: \"abc\".) (at line 3)\r\n"
                       "ERROR: plain\r\n");
}

} // namespace
