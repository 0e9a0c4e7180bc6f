#pragma once

#include "platform/input/RawApi.h"

#include <map>
#include <mutex>

namespace qz::platform::input {

/// Raw input from SDL. SDL cannot tell devices apart, so there is one keyboard (handle 1)
/// and one mouse (handle 2). Events arrive through the main thread's pump; while a class is
/// registered each of its events becomes a record and a RawInput message offered to the
/// window hook. Capture is applied on the main thread at the next pump.
class SdlRawApi : public RawApi
{
public:
    static constexpr RawDeviceHandle KeyboardHandle = 1;
    static constexpr RawDeviceHandle MouseHandle = 2;

    bool registerUsage(RawUsage usage, std::uint32_t flags, WindowRef target) override;
    bool unregisterUsages(std::span<const RawUsage> usages) override;
    std::int32_t deviceCount() override;
    std::int32_t listDevices(std::span<RawDeviceEntry> list) override;
    bool info(RawDeviceHandle device, RawDeviceInfo& out) override;
    bool name(RawDeviceHandle device, std::string& out) override;
    bool read(RawInputHandle input, RawRecord& out) override;

    /// One SDL event of the main thread's pump (an SDL_Event).
    void onSdlEvent(const void* sdlEvent);
    /// Once per pump, on the main thread: applies the wanted mouse capture.
    void onSdlPump();

private:
    void deliver(const RawRecord& record, WindowRef window);

    std::mutex m_mutex;
    bool m_keyboardRegistered = false;
    bool m_mouseRegistered = false;
    bool m_captureWanted = false;
    bool m_captureApplied = false;
    WindowRef m_keyboardTarget = nullptr;
    WindowRef m_mouseTarget = nullptr;
    std::map<RawInputHandle, RawRecord> m_records;
    RawInputHandle m_nextInput = 1;
};

} // namespace qz::platform::input
