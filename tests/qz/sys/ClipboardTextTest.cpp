#include "qz/sys/ClipboardText.h"

#include "platform/sys/InProcessClipboard.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace qz::sys;
using qz::platform::sys::Clipboard;
using qz::platform::sys::InProcessClipboard;
using qz::platform::sys::test::ScopedBackEnd;

TEST(ClipboardTextTest, RoundTripIsBoundedToTheBuffer)
{
    InProcessClipboard clipboard;
    ScopedBackEnd<Clipboard> installed(clipboard);
    EXPECT_STREQ(getClipboardText(), "");
    setClipboardText("player name");
    EXPECT_STREQ(getClipboardText(), "player name");

    const std::string longText(maxClipboardTextLength + 5000, 'q');
    setClipboardText(longText.c_str());
    EXPECT_EQ(std::strlen(getClipboardText()), maxClipboardTextLength);
}

} // namespace
