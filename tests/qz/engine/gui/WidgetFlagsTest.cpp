#include "qz/engine/gui/WidgetFlags.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::gui {
namespace {

TEST(WidgetFlags, ExtraTextIsAppendedAfterABar)
{
    EXPECT_STREQ(makeWidgetFlagString(""), "NoNetSync|EditorHint_Icon_GUIWidget");
    EXPECT_STREQ(makeWidgetFlagString(nullptr), "NoNetSync|EditorHint_Icon_GUIWidget");
    EXPECT_STREQ(makeWidgetFlagString("GameAbstract"), "NoNetSync|EditorHint_Icon_GUIWidget|GameAbstract");
}

TEST(WidgetFlags, TextOutlivesTheCallAndIsShared)
{
    const char* first = makeWidgetFlagString("EditorAbstract");
    std::string copy = first;
    const char* second = makeWidgetFlagString("EditorAbstract");
    EXPECT_EQ(first, second);
    EXPECT_EQ(copy, first);
}

} // namespace
} // namespace qz::engine::gui
