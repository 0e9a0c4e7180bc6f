#include "platform/sys/SdlClipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::platform::sys::Clipboard;
using qz::platform::sys::SdlClipboard;

// SDL's video system is not up in the tests, so this is the in-process clipboard.
TEST(SdlClipboardTest, WithoutVideoKeepsTextInProcessAndBoundsIt)
{
    SdlClipboard clipboard;
    EXPECT_EQ(clipboard.getText(), "");
    EXPECT_TRUE(clipboard.setText("copied"));
    EXPECT_EQ(clipboard.getText(), "copied");
    EXPECT_EQ(clipboard.getText(3), "cop");

    const std::string longText(Clipboard::maxTextLength + 100, 'x');
    ASSERT_TRUE(clipboard.setText(longText.c_str()));
    EXPECT_EQ(clipboard.getText().size(), Clipboard::maxTextLength);
    EXPECT_EQ(clipboard.getText(Clipboard::maxTextLength * 2).size(), Clipboard::maxTextLength);

    EXPECT_TRUE(clipboard.setText(nullptr));
    EXPECT_EQ(clipboard.getText(), "");
}

} // namespace
