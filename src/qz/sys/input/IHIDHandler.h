#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::sys::input {

class IHumanInputDevice;

/// Owns the input devices of the machine and hands them to the input module.
class IHIDHandler
{
public:
    virtual ~IHIDHandler() = default;

    virtual bool isInitialized() const = 0;
    /// Below 0 an error; else the bit flags of the active back ends.
    virtual std::int32_t getState() const = 0;
    virtual std::uint32_t getNumberOfDevices() const = 0;
    /// The device at index, or null when index is not below the count.
    virtual IHumanInputDevice* getDevice(std::uint32_t index) const = 0;
    virtual void setSystemCursorVisible(bool visible) = 0;
    virtual void setScreenSize(float width, float height) = 0;
    /// A device was connected or disconnected since the last enumeration.
    virtual bool haveDevicesChanged() = 0;
    /// When input must not be read, asks every device for a reset and returns true.
    virtual bool suspendIfUnfocused() = 0;
    /// Drops all devices and enumerates them again.
    virtual bool reinitialize() = 0;
    virtual qz::string::DynamicString getKeyboardLayoutName() const = 0;
    /// The key's name, empty when it has none.
    virtual qz::string::DynamicString getKeyName(std::int32_t key) const = 0;
    virtual void recaptureMouse() = 0;
};

} // namespace qz::sys::input
