#pragma once

#include "platform/input/DeviceNotices.h"
#include "qz/container/TinyVector.h"
#include "qz/lang/SharedPointer.h"
#include "qz/sys/input/HIDHandlerSettings.h"
#include "qz/sys/input/IHIDHandler.h"

#include <atomic>
#include <cstdint>

namespace qz::platform::window {
struct Message;
}

namespace qz::sys::input::steam {
class SteamControllerManager;
class SteamOnscreenKeyboard;
} // namespace qz::sys::input::steam

namespace qz::sys::input::windows {

class DirectInputManager;
class RawInputManager;
class WindowsMessageDeviceManager;
class XInputManager;

/// The device handler of the machine: decides from its settings which device families run
/// (raw input, stick service, window messages, pads, Steam), builds one flat device list,
/// routes the render window's messages to the devices through the window hook, and tells
/// the input module when devices changed or input must be suspended.
///
/// Window messages reach it on the main thread while the input module enumerates and
/// updates on its own thread: one process-wide lock covers the handling of a message and
/// every change of the handler's families, taken before any manager's or device's lock.
class WindowsHIDHandler : public IHIDHandler
{
public:
    /// getState bits.
    static constexpr std::int32_t STATE_RAW_INPUT = 1;
    static constexpr std::int32_t STATE_DIRECT_INPUT = 2;
    static constexpr std::int32_t STATE_XINPUT = 4;
    static constexpr std::int32_t STATE_WINDOWS_KEYBOARD = 8;
    static constexpr std::int32_t STATE_WINDOWS_MOUSE = 16;
    static constexpr std::int32_t STATE_CURSOR_VISIBLE = 32;

    explicit WindowsHIDHandler(const HIDHandlerSettings& settings);
    ~WindowsHIDHandler() override;

    WindowsHIDHandler(const WindowsHIDHandler&) = delete;
    WindowsHIDHandler& operator=(const WindowsHIDHandler&) = delete;

    bool isInitialized() const override;
    std::int32_t getState() const override;
    std::uint32_t getNumberOfDevices() const override;
    IHumanInputDevice* getDevice(std::uint32_t index) const override;
    void setSystemCursorVisible(bool visible) override;
    void setScreenSize(float width, float height) override;
    bool haveDevicesChanged() override;
    bool suspendIfUnfocused() override;
    bool reinitialize() override;
    qz::string::DynamicString getKeyboardLayoutName() const override;
    qz::string::DynamicString getKeyName(std::int32_t key) const override;
    void recaptureMouse() override;

    /// Updates every listed device, in list order.
    void updateDevices(float seconds);
    bool isSlateModeDetectionEnabled() const { return !settings_.disableSlateModeDetection; }

    /// The function the handler installs in the window hook: hands the message to the
    /// current handler; 0 when consumed, -1 when not.
    static int handleWindowMessage(void* window, const qz::platform::window::Message& message);
    /// The handler that last finished an enumeration, or null.
    static WindowsHIDHandler* getCurrent();

    RawInputManager* getRawInputManager() const { return rawInput_.get(); }
    DirectInputManager* getDirectInputManager() const { return directInput_.get(); }
    WindowsMessageDeviceManager* getMessageDeviceManager() const { return messageDevices_.get(); }
    XInputManager* getXInputManager() const { return xinput_.get(); }

private:
    void enumerate();
    int onMessage(const qz::platform::window::Message& message);
    void releaseFamilies();

    HIDHandlerSettings settings_;
    std::int32_t state_ = 0;
    bool initialized_ = false;
    bool cursorVisible_;
    bool miceEnabled_;
    bool disableSlateModeDetection_;
    bool changeToTouchscreenOnTouch_;
    bool useRawInput_;
    bool useDirectInput_;
    bool useXInput_;
    bool windowsKeyboard_;
    bool windowsMouse_;
    bool directInputKeyboard_;
    bool steamOnscreenKeyboard_;
    /// Written by the message thread, read by the input module.
    std::atomic<bool> devicesChangedPending_{false};
    qz::lang::SharedPointer<RawInputManager> rawInput_;
    qz::lang::SharedPointer<DirectInputManager> directInput_;
    qz::lang::SharedPointer<WindowsMessageDeviceManager> messageDevices_;
    qz::lang::SharedPointer<XInputManager> xinput_;
    qz::lang::SharedPointer<qz::sys::input::steam::SteamControllerManager> steamControllers_;
    qz::lang::SharedPointer<qz::sys::input::steam::SteamOnscreenKeyboard> onscreenKeyboard_;
    qz::container::TinyVector<IHumanInputDevice*> devices_;
    qz::platform::input::NoticeHandle notificationHandle_ = 0;
};

} // namespace qz::sys::input::windows
