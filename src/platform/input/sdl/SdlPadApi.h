#pragma once

#include "platform/input/PadApi.h"

#include <array>
#include <mutex>

namespace qz::platform::input {

/// Pads from SDL's game controllers: each controller takes the first free user slot. SDL
/// is read only in the main thread's pump (onSdlEvent, onSdlPump), into a snapshot per slot
/// that the input thread's calls read under a lock.
class SdlPadApi : public PadApi
{
public:
    SdlPadApi() = default;
    ~SdlPadApi() override;

    bool state(int user, PadState& state) override;
    bool setMotors(int user, std::uint16_t left, std::uint16_t right) override;
    bool caps(int user, PadCaps& caps) override;
    bool battery(int user, PadBattery& battery) override;

    /// One SDL event of the main thread's pump (an SDL_Event): controllers come and go.
    void onSdlEvent(const void* sdlEvent);
    /// Once per pump, on the main thread: reads the controllers and drives their motors.
    void onSdlPump();

    /// How long one rumble request lasts; renewed at every pump while a motor runs.
    static constexpr std::uint32_t RUMBLE_MS = 100;

private:
    struct Slot
    {
        void* controller = nullptr;
        std::int32_t instance = -1;
        PadState state;
        PadCaps caps;
        bool batteryKnown = false;
        PadBattery battery;
        std::uint16_t left = 0;
        std::uint16_t right = 0;
        /// The motors were set to 0 and SDL has not been told yet.
        bool stopPending = false;
    };

    void open(int deviceIndex);
    void close(std::int32_t instance);

    std::mutex mutex_;
    std::array<Slot, MAX_USERS> slots_;
};

} // namespace qz::platform::input
