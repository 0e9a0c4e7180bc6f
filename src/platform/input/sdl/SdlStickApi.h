#pragma once

#include "platform/input/StickApi.h"

#include <deque>
#include <map>
#include <mutex>

namespace qz::platform::input {

/// Joysticks that are not game controllers (those are pads), and the system keyboard and
/// mouse, from SDL. SDL is read only in the main thread's pump into one state per device and
/// one event buffer per open handle; the input thread's calls read those under a lock.
class SdlStickApi : public StickApi
{
public:
    /// The most buffered events a handle keeps.
    static constexpr std::uint32_t MAX_BUFFER = 1000;

    SdlStickApi();
    ~SdlStickApi() override;

    std::vector<StickDeviceInfo> enumerate() override;
    StickHandle open(const std::uint8_t (&instanceId)[16]) override;
    StickHandle openSystemKeyboard() override;
    StickHandle openSystemMouse() override;
    void close(StickHandle device) override;
    bool setFormat(StickHandle device, StickFormat format) override;
    bool setCooperation(StickHandle device, bool exclusive, bool foreground) override;
    bool caps(StickHandle device, StickCaps& caps) override;
    bool objects(StickHandle device, std::vector<StickObject>& objects) override;
    bool axisRange(StickHandle device, std::int32_t slot, std::int32_t& min, std::int32_t& max) override;
    bool setAxisRange(StickHandle device, std::int32_t slot, std::int32_t min, std::int32_t max) override;
    bool setDeadZone(StickHandle device, std::int32_t deadZone) override;
    bool setBufferSize(StickHandle device, std::uint32_t events) override;
    bool bufferSize(StickHandle device, std::uint32_t& events) override;
    bool acquire(StickHandle device) override;
    bool unacquire(StickHandle device) override;
    bool poll(StickHandle device) override;
    StickResult state(StickHandle device, void* bytes, std::size_t size) override;
    StickResult buffered(StickHandle device, std::vector<StickRecord>& records, std::uint32_t maxRecords) override;

    /// One SDL event of the main thread's pump (an SDL_Event).
    void onSdlEvent(const void* sdlEvent);
    /// Once per pump, on the main thread: reads the joysticks.
    void onSdlPump();

private:
    static constexpr std::int32_t KEYBOARD = -1;
    static constexpr std::int32_t MOUSE = -2;

    struct Device
    {
        void* joystick = nullptr;
        StickDeviceInfo info;
        bool present = true;
        std::int32_t axes = 0;
        std::int32_t buttons = 0;
        std::int32_t hats = 0;
        std::int32_t ranges[8][2] = {};
        JoystickState80 joystickState{};
        std::uint8_t keys[256] = {};
        MouseState20 mouse{};
    };

    struct Handle
    {
        std::int32_t device = 0;
        bool formatSet = false;
        StickFormat format = StickFormat::Joystick80;
        bool acquired = false;
        std::uint32_t bufferSize = 0;
        std::deque<StickRecord> records;
        bool overflowed = false;
    };

    void addJoystick(int deviceIndex);
    void removeJoystick(std::int32_t instance);
    void record(std::int32_t device, std::uint32_t offset, std::uint32_t data);
    Handle* find(StickHandle handle);
    Device* deviceOf(StickHandle handle);
    /// Ok when the device can be read: a device that went away loses its acquisition
    /// (InputLost), one not acquired answers NotAcquired.
    static StickResult checkReadable(Handle& handle, const Device& device);

    std::mutex mutex_;
    std::map<std::int32_t, Device> devices_;
    std::map<StickHandle, Handle> handles_;
    StickHandle nextHandle_ = 1;
};

} // namespace qz::platform::input
