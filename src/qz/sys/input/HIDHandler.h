#pragma once

#include "qz/lang/SharedPointer.h"
#include "qz/sys/input/HIDHandlerSettings.h"
#include "qz/sys/input/IHIDHandler.h"

namespace qz::sys::input::windows {
class WindowsHIDHandler;
}

namespace qz::sys::input {

/// The platform-neutral handler the input module creates: it makes the machine's handler
/// from the same settings and forwards every operation to it unchanged.
class HIDHandler : public IHIDHandler
{
public:
    explicit HIDHandler(const HIDHandlerSettings& settings);
    ~HIDHandler() override;

    HIDHandler(const HIDHandler&) = delete;
    HIDHandler& operator=(const HIDHandler&) = delete;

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

    /// The machine's handler this one forwards to.
    windows::WindowsHIDHandler* getPlatformHandler() const { return handler_.get(); }

private:
    qz::lang::SharedPointer<windows::WindowsHIDHandler> handler_;
};

} // namespace qz::sys::input
