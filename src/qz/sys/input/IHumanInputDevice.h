#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::sys::input {

class HIDAxis;
class HIDButton;
class HIDCharacterInput;
class HIDPointer;
class HIDPOVHat;
class HIDWheel;

/// A device of the machine: a set of typed elements whose values the device refreshes in
/// its update, reporting every change at once to its element-change listener.
class IHumanInputDevice
{
public:
    /// getType codes.
    static constexpr std::int32_t TYPE_KEYBOARD = 0;
    static constexpr std::int32_t TYPE_MOUSE = 1;
    /// Gamepads, the Steam controller and the touch device.
    static constexpr std::int32_t TYPE_JOYSTICK = 2;
    /// The Steam on-screen keyboard.
    static constexpr std::int32_t TYPE_TEXT_INPUT = 3;

    /// getSubType codes of the device families (XInput pads report their own, 29 to 38).
    static constexpr std::int32_t SUBTYPE_RAW_KEYBOARD = 5;
    static constexpr std::int32_t SUBTYPE_DIRECTINPUT_KEYBOARD = 6;
    static constexpr std::int32_t SUBTYPE_WINDOWS_KEYBOARD = 7;
    static constexpr std::int32_t SUBTYPE_STEAM_ONSCREEN_KEYBOARD = 8;
    static constexpr std::int32_t SUBTYPE_RAW_MOUSE = 16;
    static constexpr std::int32_t SUBTYPE_DIRECTINPUT_MOUSE = 17;
    static constexpr std::int32_t SUBTYPE_WINDOWS_MOUSE = 18;
    static constexpr std::int32_t SUBTYPE_WINDOWS_TOUCH = 21;
    static constexpr std::int32_t SUBTYPE_DIRECTINPUT_JOYSTICK = 27;
    static constexpr std::int32_t SUBTYPE_STEAM_CONTROLLER = 57;

    /// getBatteryLevel of a device without a battery.
    static constexpr std::int32_t NO_BATTERY = -2;

    virtual ~IHumanInputDevice() = default;

    /// A number unique among the handler's devices.
    virtual std::int32_t getId() const = 0;
    virtual std::int32_t getType() const = 0;
    virtual std::int32_t getSubType() const = 0;
    virtual qz::string::DynamicString getName() const = 0;
    virtual bool isConnected() const = 0;

    virtual std::int32_t getNumberOfVibrationMotors() const = 0;
    /// strength 0 to 1, duration in seconds.
    virtual void setVibration(std::int32_t motor, float strength, float duration) = 0;

    virtual bool hasCharacterInput() const = 0;
    virtual const HIDCharacterInput* getCharacterInput() const = 0;
    virtual HIDCharacterInput* getMutableCharacterInput() = 0;
    virtual bool isCharacterInputEnabled() const = 0;
    virtual void setCharacterInputEnabled(bool enabled) = 0;
    virtual bool isTextInputActive() const = 0;
    virtual void startTextInput(const qz::string::DynamicString& description, bool password) = 0;
    /// Whether the character codes are packed UTF-8 sequences (see HIDCharacterInput).
    virtual bool hasUtf8CharacterCodes() const = 0;
    /// Thousandths of full charge, NO_BATTERY when the device reports none.
    virtual std::int32_t getBatteryLevel() const = 0;

    virtual std::int32_t getNumberOfAxises() const = 0;
    virtual std::int32_t getNumberOfButtons() const = 0;
    virtual std::int32_t getNumberOfPointers() const = 0;
    virtual std::int32_t getNumberOfPOVHats() const = 0;
    virtual std::int32_t getNumberOfWheels() const = 0;

    // Element access by index; the index must be below the matching count.
    virtual const HIDAxis& getAxis(std::int32_t index) const = 0;
    virtual HIDAxis& getMutableAxis(std::int32_t index) = 0;
    virtual const HIDButton& getButton(std::int32_t index) const = 0;
    virtual HIDButton& getMutableButton(std::int32_t index) = 0;
    virtual const HIDPointer& getPointer(std::int32_t index) const = 0;
    virtual HIDPointer& getMutablePointer(std::int32_t index) = 0;
    virtual const HIDPOVHat& getPOVHat(std::int32_t index) const = 0;
    virtual HIDPOVHat& getMutablePOVHat(std::int32_t index) = 0;
    virtual const HIDWheel& getWheel(std::int32_t index) const = 0;
    virtual HIDWheel& getMutableWheel(std::int32_t index) = 0;

    /// Reads the hardware (seconds since the last update) and reports the changes.
    virtual void update(float seconds) = 0;
    /// Asks the next update to return every axis, button and POV hat to rest.
    virtual void requestReset() = 0;
};

} // namespace qz::sys::input
