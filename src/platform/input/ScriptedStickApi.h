#pragma once

#include "platform/input/ScriptedCallLog.h"
#include "platform/input/StickApi.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace qz::platform::input {

/// Game controllers, a system keyboard and a system mouse that tests describe and move.
/// Every call is logged ("StickApi::acquire - 1"); each operation can be made to fail and
/// reads can be given any result.
class ScriptedStickApi : public StickApi
{
public:
    /// What a scripted device is and how it answers. Tests change it through device().
    struct Device
    {
        StickDeviceInfo info;
        StickCaps caps;
        std::vector<StickObject> objects;
        /// Axis ranges by slot; a slot without an entry fails its range read.
        std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> ranges;
        /// The buffer size the device accepts at most.
        std::uint32_t maxBuffer = 1000;
        /// The current state bytes (80, 256 or 20 by format).
        std::vector<std::uint8_t> stateBytes;
        std::deque<StickRecord> records;
        /// One-shot results of the next reads; empty means Ok.
        std::deque<StickResult> stateResults;
        std::deque<StickResult> bufferedResults;
        bool failOpen = false;
        bool failFormat = false;
        bool failCooperation = false;
        bool failCaps = false;
        bool failObjects = false;
        bool failBufferSize = false;
        bool failAcquire = false;
        bool acquired = false;
        std::optional<StickFormat> format;
        std::uint32_t bufferRequested = 0;
        bool exclusive = false;
        bool foreground = false;
    };

    /// Keys of the scripted devices: controllers are 0, 1, ...; these are the system ones.
    static constexpr int SYSTEM_KEYBOARD = -1;
    static constexpr int SYSTEM_MOUSE = -2;

    ScriptedStickApi();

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

    /// Adds a controller (listed by enumerate in the order added); returns its key. The
    /// instance id's first byte is the key + 1, its product id is productWord.
    int addController(const std::string& name, std::uint32_t productWord, const std::vector<StickObject>& objects);
    /// The system keyboard or mouse is there (both are, at first) or not.
    void setSystemDevicePresent(int key, bool present);
    /// Direct access to a scripted device; keep it to the test's thread while no read runs,
    /// or use the helpers below, which lock.
    Device& device(int key);

    void setJoystickState(int key, const JoystickState80& state);
    void setKeyState(int scan, bool held);
    void setMouseState(const MouseState20& state);
    void pushRecord(int key, StickRecord record);
    void pushStateResult(int key, StickResult result);
    void pushBufferedResult(int key, StickResult result);
    /// The key a handle was opened for, or 0x7fffffff.
    int keyOf(StickHandle handle) const;

    ScriptedCallLog& log() { return log_; }

private:
    Device* find(StickHandle handle);
    StickHandle openKey(int key, const char* what);

    mutable std::mutex mutex_;
    std::map<int, Device> devices_;
    std::map<int, bool> systemPresent_;
    int controllers_ = 0;
    std::map<StickHandle, int> handles_;
    StickHandle nextHandle_ = 1;
    ScriptedCallLog log_;
};

} // namespace qz::platform::input
