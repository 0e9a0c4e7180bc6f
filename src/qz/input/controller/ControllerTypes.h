#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/script/LuaWrapper.h"

#include <cstdint>

namespace qz::input::controller {

/// Controller kinds (0 to 6) and subkinds (7 to 37) in one value range, so that one
/// argument can name either.
enum ControllerType : std::int32_t
{
    ControllerTypeUndefined,
    ControllerTypeKeyboard,
    ControllerTypeMouse,
    ControllerTypeJoystick,
    ControllerTypeOnscreenKeyboard,
    ControllerTypeOther,
    ControllerTypeCombined,
    ControllerSubTypeGeneral,
    ControllerSubTypeKeyboardAndMouse,
    ControllerSubTypeSteamOnscreenKeyboard,
    ControllerSubTypeTouchscreen,
    ControllerSubTypeTouchpad,
    ControllerSubTypeXBoxPad,
    ControllerSubTypeXBoxWheel,
    ControllerSubTypeXBoxArcadeStick,
    ControllerSubTypeXBoxFlightStick,
    ControllerSubTypeXBoxDancePad,
    ControllerSubTypeXBoxGuitar,
    ControllerSubTypeXBoxGuitarAlternate,
    ControllerSubTypeXBoxGuitarBass,
    ControllerSubTypeXBoxDrumKit,
    ControllerSubTypeXBoxArcadePad,
    ControllerSubTypePS3Pad,
    ControllerSubTypePS4Pad,
    ControllerSubTypeWiiUDRC,
    ControllerSubTypeWiiURemote,
    ControllerSubTypeWiiURemoteNunchuk,
    ControllerSubTypeWiiURemoteClassic,
    ControllerSubTypeWiiURemoteMotionPlus,
    ControllerSubTypeWiiURemoteMotionPlusNunchuk,
    ControllerSubTypeWiiURemoteMotionPlusClassic,
    ControllerSubTypeWiiUProController,
    ControllerSubTypeWiiUClassicPad,
    ControllerSubTypeGClusterJoystick,
    ControllerSubTypeGClusterMouse,
    ControllerSubTypeGClusterKeyboard,
    ControllerSubTypeSteamController,
    ControllerSubTypeKeyboardAndMouseAndTouchscreen,
};

enum TouchpadHapticMode : std::int32_t
{
    TouchpadHapticModeNone,
    TouchpadHapticModeThumbstick,
    TouchpadHapticModePOVHat,
    TouchpadHapticModeDPad,
    TouchpadHapticModePointer,
};

/// An enum result reaches scripts as its bound value object.
void pushValue(lua_State* L, ControllerType value);
void pushValue(lua_State* L, TouchpadHapticMode value);

} // namespace qz::input::controller

template <>
struct qz::engine::base::EnumDescription<qz::input::controller::ControllerType>
{
    static constexpr const char* NAME = "ControllerType";
    static constexpr const char* NAMESPACE[] = {"input", "controller", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "ControllerTypeUndefined", "ControllerTypeKeyboard", "ControllerTypeMouse", "ControllerTypeJoystick",
        "ControllerTypeOnscreenKeyboard", "ControllerTypeOther", "ControllerTypeCombined", "ControllerSubTypeGeneral",
        "ControllerSubTypeKeyboardAndMouse", "ControllerSubTypeSteamOnscreenKeyboard", "ControllerSubTypeTouchscreen",
        "ControllerSubTypeTouchpad", "ControllerSubTypeXBoxPad", "ControllerSubTypeXBoxWheel",
        "ControllerSubTypeXBoxArcadeStick", "ControllerSubTypeXBoxFlightStick", "ControllerSubTypeXBoxDancePad",
        "ControllerSubTypeXBoxGuitar", "ControllerSubTypeXBoxGuitarAlternate", "ControllerSubTypeXBoxGuitarBass",
        "ControllerSubTypeXBoxDrumKit", "ControllerSubTypeXBoxArcadePad", "ControllerSubTypePS3Pad",
        "ControllerSubTypePS4Pad", "ControllerSubTypeWiiUDRC", "ControllerSubTypeWiiURemote",
        "ControllerSubTypeWiiURemoteNunchuk", "ControllerSubTypeWiiURemoteClassic",
        "ControllerSubTypeWiiURemoteMotionPlus", "ControllerSubTypeWiiURemoteMotionPlusNunchuk",
        "ControllerSubTypeWiiURemoteMotionPlusClassic", "ControllerSubTypeWiiUProController",
        "ControllerSubTypeWiiUClassicPad", "ControllerSubTypeGClusterJoystick", "ControllerSubTypeGClusterMouse",
        "ControllerSubTypeGClusterKeyboard", "ControllerSubTypeSteamController",
        "ControllerSubTypeKeyboardAndMouseAndTouchscreen"};
};

template <>
struct qz::engine::base::EnumDescription<qz::input::controller::TouchpadHapticMode>
{
    static constexpr const char* NAME = "TouchpadHapticMode";
    static constexpr const char* NAMESPACE[] = {"input", "controller", ""};
    static constexpr const char* VALUE_NAMES[] = {"TouchpadHapticModeNone", "TouchpadHapticModeThumbstick",
                                                  "TouchpadHapticModePOVHat", "TouchpadHapticModeDPad",
                                                  "TouchpadHapticModePointer"};
};

namespace qz::script {

/// An enum argument must be a value object of the enum's own class.
template <typename E>
struct LuaEnumArgument
{
    static bool read(lua_State* L, int index, E& out)
    {
        std::int32_t value = 0;
        if (!qz::engine::base::EnumType<E>::getInfo().readFromLua(L, index, value))
            return false;
        out = static_cast<E>(value);
        return true;
    }
};

template <>
struct LuaArgument<qz::input::controller::ControllerType> : LuaEnumArgument<qz::input::controller::ControllerType>
{
};
template <>
struct LuaArgument<qz::input::controller::TouchpadHapticMode>
    : LuaEnumArgument<qz::input::controller::TouchpadHapticMode>
{
};

} // namespace qz::script
