#include "qz/sys/input/ElementIds.h"
#include "qz/sys/input/HIDButton.h"

#include <gtest/gtest.h>

namespace qz::sys::input {
namespace {

struct Classification
{
    std::int32_t id;
    bool key, character, wheel, button, joystickButton, pointerButton, touchButton;
    bool axis, horizontal, vertical, depth, trigger, pov, pointer, cursorPointer, touchPointer;
};

// Columns: key chr whl btn jbtn pbtn tbtn | axis hor ver dep trg pov | ptr cur tch
const Classification CASES[] = {
    {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {255, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1000, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1001, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {10107, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10201, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {10409, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {20008, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {21000, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
    {21002, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0},
    {21004, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    {21011, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    {21043, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {22005, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
    {22020, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    {23011, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
    {24015, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
    {24016, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    {24119, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {24401, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {25115, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {25300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
    {27000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {27124, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {27201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {27301, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
};

TEST(InputElementIds, ClassifiesIdentifiersByBlock)
{
    for (const Classification& c : CASES) {
        SCOPED_TRACE(c.id);
        const HIDButton element(c.id);
        EXPECT_EQ(c.key, element.isKeyboardKey());
        EXPECT_EQ(c.character, element.isCharacterInput());
        EXPECT_EQ(c.wheel, element.isMouseWheel());
        EXPECT_EQ(c.button, element.isButton());
        EXPECT_EQ(c.joystickButton, element.isJoystickButton());
        EXPECT_EQ(c.pointerButton, element.isPointerButton());
        EXPECT_EQ(c.touchButton, element.isTouchButton());
        EXPECT_EQ(c.axis, element.isAxis());
        EXPECT_EQ(c.horizontal, element.isHorizontalAxis());
        EXPECT_EQ(c.vertical, element.isVerticalAxis());
        EXPECT_EQ(c.depth, element.isDepthAxis());
        EXPECT_EQ(c.trigger, element.isTrigger());
        EXPECT_EQ(c.pov, element.isPOVHat());
        EXPECT_EQ(c.pointer, element.isPointer());
        EXPECT_EQ(c.cursorPointer, element.isCursorPointer());
        EXPECT_EQ(c.touchPointer, element.isTouchPointer());
    }
}

TEST(InputElementIds, EveryVerticalAxisFollowsItsHorizontalAxis)
{
    for (std::int32_t id = 0; id < 30000; ++id) {
        EXPECT_FALSE(ElementIds::isHorizontalAxis(id) && ElementIds::isVerticalAxis(id)) << id;
        if (ElementIds::isVerticalAxis(id)) {
            EXPECT_TRUE(ElementIds::isHorizontalAxis(id - 1)) << id;
        }
    }
}

} // namespace
} // namespace qz::sys::input
