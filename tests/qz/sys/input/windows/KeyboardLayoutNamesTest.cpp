#include "qz/sys/input/windows/KeyboardLayoutNames.h"

#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

TEST(InputKeyboardLayoutNames, KnownLayoutsAreNamedAndOthersGiveTheIdentifierAlone)
{
    test::ScriptedWindowsInput input;
    struct Case
    {
        const char* layout;
        const char* expected;
    };
    const Case cases[] = {
        {"00000409", "00000409 (United States 101)"},
        {"0000041C", "0000041C"},
        {"0000500A", "0000500A (Latin American)"},
        {"00040409", "00040409 (United States-RH Dvk)"},
        {"0000080c", "0000080c"},
        {"", ""},
    };
    for (const Case& c : cases) {
        input.layout().setName(c.layout);
        EXPECT_EQ(std::string(getKeyboardLayoutName().getChars()), c.expected) << c.layout;
    }
    EXPECT_EQ(KeyboardLayoutNames::getInstance()->size(), 89u);
}

} // namespace
} // namespace qz::sys::input::windows
