#pragma once

#include <memory>

namespace qz::platform::input {

class StickApi;
class PadApi;
class RawApi;
class TouchApi;
class CursorApi;
class KeyboardLayout;
class DeviceNotices;
class PnpQuery;
class InputClock;

/// One of each input service, all from the same back end: Scripted (tests drive it) or Sdl
/// (the program; QZ_INPUT=Scripted|Sdl overrides the choice).
class InputSystem
{
public:
    InputSystem(std::unique_ptr<StickApi> sticks, std::unique_ptr<PadApi> pads, std::unique_ptr<RawApi> raw,
                std::unique_ptr<TouchApi> touch, std::unique_ptr<CursorApi> cursor,
                std::unique_ptr<KeyboardLayout> layout, std::unique_ptr<DeviceNotices> notices,
                std::unique_ptr<PnpQuery> pnp, std::unique_ptr<InputClock> clock);
    virtual ~InputSystem();

    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    StickApi& sticks() { return *sticks_; }
    PadApi& pads() { return *pads_; }
    RawApi& raw() { return *raw_; }
    TouchApi& touch() { return *touch_; }
    CursorApi& cursor() { return *cursor_; }
    KeyboardLayout& layout() { return *layout_; }
    DeviceNotices& notices() { return *notices_; }
    PnpQuery& pnp() { return *pnp_; }
    InputClock& clock() { return *clock_; }

    static std::unique_ptr<InputSystem> createScripted();
    static std::unique_ptr<InputSystem> createSdl();

    /// The system in use: the installed one, else the program's (QZ_INPUT, Sdl by default),
    /// made on first use.
    static InputSystem& current();
    /// Installs a system (null: back to the program's); not owned.
    static void install(InputSystem* system);

protected:
    /// Takes over the services of other (which is left empty).
    InputSystem(InputSystem&& other) noexcept;

private:
    std::unique_ptr<StickApi> sticks_;
    std::unique_ptr<PadApi> pads_;
    std::unique_ptr<RawApi> raw_;
    std::unique_ptr<TouchApi> touch_;
    std::unique_ptr<CursorApi> cursor_;
    std::unique_ptr<KeyboardLayout> layout_;
    std::unique_ptr<DeviceNotices> notices_;
    std::unique_ptr<PnpQuery> pnp_;
    std::unique_ptr<InputClock> clock_;
};

} // namespace qz::platform::input
