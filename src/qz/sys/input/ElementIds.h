#pragma once

#include <cstdint>

namespace qz::sys::input {

/// The engine-wide numbering of device elements. The same key is the same number on every
/// keyboard, and each gamepad family has a block of its own, so that binds and scripts name
/// an element without knowing the device class. All ranges include both ends.
class ElementIds
{
public:
    static constexpr std::int32_t UNDEFINED = -1;
    static constexpr std::int32_t KEY_LAST = 255;
    static constexpr std::int32_t KEYBOARD_CHARACTER_INPUT = 1000;
    static constexpr std::int32_t ONSCREEN_KEYBOARD_CHARACTER_INPUT = 1001;
    static constexpr std::int32_t MOUSE_POINTER = 10000;
    static constexpr std::int32_t MOUSE_BUTTON_FIRST = 10100;
    static constexpr std::int32_t MOUSE_WHEEL = 10201;
    static constexpr std::int32_t TOUCH_POINTER_FIRST = 10300;
    static constexpr std::int32_t TOUCH_BUTTON_FIRST = 10400;
    static constexpr std::int32_t TOUCH_SLATE_MODE_ON = 10500;
    static constexpr std::int32_t TOUCH_SLATE_MODE_OFF = 10501;
    static constexpr std::int32_t JOYSTICK_AXIS_FIRST = 20000;
    static constexpr std::int32_t JOYSTICK_POV_HAT_FIRST = 20400;
    static constexpr std::int32_t JOYSTICK_BUTTON_FIRST = 20500;
    static constexpr std::int32_t DI_AXIS_FIRST = 21000;
    static constexpr std::int32_t DI_POV_HAT_FIRST = 21008;
    static constexpr std::int32_t DI_BUTTON_FIRST = 21012;
    static constexpr std::int32_t XINPUT_AXIS_FIRST = 22000;
    static constexpr std::int32_t XINPUT_BUTTON_FIRST = 22006;
    static constexpr std::int32_t XINPUT_POV_HAT = 22020;
    static constexpr std::int32_t STEAM_AXIS_FIRST = 27000;
    static constexpr std::int32_t STEAM_BUTTON_FIRST = 27100;
    static constexpr std::int32_t STEAM_PAD_UP = 27121;
    static constexpr std::int32_t STEAM_POV_HAT_RIGHT_PAD = 27200;
    static constexpr std::int32_t STEAM_POV_HAT_LEFT_PAD = 27201;
    static constexpr std::int32_t STEAM_POINTER_RIGHT_PAD = 27300;
    static constexpr std::int32_t STEAM_POINTER_LEFT_PAD = 27301;

    static bool isKeyboardKey(std::int32_t id);
    static bool isCharacterInput(std::int32_t id);
    static bool isMouseWheel(std::int32_t id);
    static bool isButton(std::int32_t id);
    static bool isJoystickButton(std::int32_t id);
    static bool isPointerButton(std::int32_t id);
    static bool isTouchButton(std::int32_t id);
    static bool isAxis(std::int32_t id);
    static bool isHorizontalAxis(std::int32_t id);
    static bool isVerticalAxis(std::int32_t id);
    static bool isDepthAxis(std::int32_t id);
    static bool isTrigger(std::int32_t id);
    static bool isPOVHat(std::int32_t id);
    static bool isPointer(std::int32_t id);
    static bool isCursorPointer(std::int32_t id);
    static bool isTouchPointer(std::int32_t id);
};

} // namespace qz::sys::input
