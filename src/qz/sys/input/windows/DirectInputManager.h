#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/input/windows/DirectInputJoystick.h"
#include "qz/sys/input/windows/DirectInputKeyboard.h"
#include "qz/sys/input/windows/DirectInputMouse.h"

#include <cstdint>

namespace qz::sys::input::windows {

/// The stick-service family of the handler: a joystick for each attached game controller
/// that is not a pad (at most 6, ids 3004 to 3009) and, when asked, the system keyboard.
/// The mouse slot stays empty: the handler takes its mouse from the window messages.
class DirectInputManager
{
public:
    static constexpr std::uint32_t MAX_JOYSTICKS = 6;
    static constexpr std::int32_t FIRST_JOYSTICK_ID = 3004;

    DirectInputManager(void* window, IElementChangeListener* listener, float screenWidth, float screenHeight,
                       bool createKeyboardAndMouse, bool warpCursor, bool absoluteMode, bool captureDisabled);
    ~DirectInputManager();

    DirectInputManager(const DirectInputManager&) = delete;
    DirectInputManager& operator=(const DirectInputManager&) = delete;

    /// Drops every device and enumerates again; false when the enumeration or the wanted
    /// keyboard fails.
    bool initialize();
    bool isInitialized() const { return initialized_; }
    std::int32_t getNumberOfJoysticks() const { return static_cast<std::int32_t>(joysticks_.size()); }
    DirectInputJoystick* getJoystick(std::int32_t index) const;
    DirectInputKeyboard* getKeyboard() const { return keyboard_.get(); }
    DirectInputMouse* getMouse() const { return mouse_.get(); }
    /// The instance names of the controllers left to the pad service.
    const qz::container::Vector<qz::string::DynamicString>& getXInputDeviceNames() const
    {
        return xinputDeviceNames_;
    }
    void* getWindow() const { return window_; }

    void setScreenSize(float width, float height);
    /// False without a mouse; else the mouse's setCaptured.
    bool setMouseCaptured(bool captured);
    /// A character message of the window for the keyboard; 0 without a keyboard.
    std::int32_t typeCharacters(std::uint32_t code, std::int32_t repeatCount);

private:
    bool enumerateJoysticks();
    bool createKeyboardAndMouse();

    void* window_;
    bool directInput_ = false;
    IElementChangeListener* listener_;
    qz::container::Vector<qz::lang::SharedPointer<DirectInputJoystick>> joysticks_;
    qz::lang::SharedPointer<DirectInputKeyboard> keyboard_;
    qz::lang::SharedPointer<DirectInputMouse> mouse_;
    qz::container::Vector<qz::string::DynamicString> xinputDeviceNames_;
    float screenWidth_;
    float screenHeight_;
    bool createKeyboardAndMouse_;
    bool warpCursor_;
    bool absoluteMode_;
    bool captureDisabled_;
    bool initialized_ = false;
};

} // namespace qz::sys::input::windows
