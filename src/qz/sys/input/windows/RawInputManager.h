#pragma once

#include "platform/input/RawApi.h"
#include "qz/lang/SharedPointer.h"
#include "qz/sys/input/windows/RawKeyboard.h"
#include "qz/sys/input/windows/RawMouse.h"
#include "qz/sys/thread/Mutex.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace qz::platform::input {
class CursorApi;
}

namespace qz::sys::input {
class IElementChangeListener;
}

namespace qz::sys::input::windows {

/// The raw-input back end of the handler: registers the game window for raw keyboard and
/// mouse records, keeps one device per physical keyboard and mouse (made when listed or at
/// its first record) and turns each record into element changes on its device. It also
/// hides the system cursor while the mouse is captured.
///
/// Records arrive on the window-message thread while the handler may change the cursor or
/// read the device lists from the input task: the manager's own state is guarded by its
/// lock, taken before any device's lock.
class RawInputManager
{
public:
    using WindowRef = qz::platform::input::WindowRef;
    using RawDeviceHandle = qz::platform::input::RawDeviceHandle;

    /// The first raw device's id; later devices count on from it.
    static constexpr std::int32_t FIRST_DEVICE_ID = 2000;

    RawInputManager(WindowRef window, IElementChangeListener* listener, float screenWidth, float screenHeight,
                    bool cursorHidden);
    ~RawInputManager();

    RawInputManager(const RawInputManager&) = delete;
    RawInputManager& operator=(const RawInputManager&) = delete;

    bool initialize();
    bool isInitialized() const { return initialized_; }

    std::int32_t getNumberOfKeyboards() const;
    std::int32_t getNumberOfMice() const;
    /// The n-th device in handle order, or null.
    RawKeyboard* getKeyboard(std::int32_t n) const;
    RawMouse* getMouse(std::int32_t n) const;

    void setCursorHidden(bool hidden);
    bool isCursorHidden() const;
    void setScreenSize(float width, float height);

    /// Handles one RawInput message's record; false when it could not be read or belongs to
    /// no device that can take it.
    bool handleRawInput(qz::platform::input::RawInputHandle input);

    bool enumerateDevices();
    bool addDevice(RawDeviceHandle handle);
    bool registerDevices();
    bool unregisterDevices();

    void setMiceEnabled(bool enabled) { miceEnabled_ = enabled; }
    void setKeyboardsEnabled(bool enabled) { keyboardsEnabled_ = enabled; }
    void setSkipRemoteDesktopDevices(bool skip) { skipRemoteDesktopDevices_ = skip; }

private:
    bool registerUsage(qz::platform::input::RawUsage usage, std::uint32_t flags);
    void handleKeyboardData(RawKeyboard& keyboard, const qz::platform::input::RawKeyboardData& data);
    void handleMouseData(RawMouse& mouse, const qz::platform::input::RawMouseData& data, bool handleWasNull);
    void reregister();

    WindowRef window_;
    IElementChangeListener* listener_;
    std::atomic<float> screenWidth_;
    std::atomic<float> screenHeight_;
    std::map<RawDeviceHandle, qz::lang::SharedPointer<RawKeyboard>> keyboards_;
    std::map<RawDeviceHandle, qz::lang::SharedPointer<RawMouse>> mice_;
    bool initialized_ = false;
    bool cursorHidden_;
    bool cursorCheckPending_ = false;
    bool miceEnabled_ = true;
    bool keyboardsEnabled_ = true;
    bool skipRemoteDesktopDevices_ = true;
    bool pausePrefixSeen_ = false;
    mutable qz::sys::thread::Mutex lock_;
    qz::platform::input::RawApi& raw_;
    qz::platform::input::CursorApi& cursor_;
};

} // namespace qz::sys::input::windows
