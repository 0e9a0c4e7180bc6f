#pragma once

namespace qz::platform::input {

class InputSystem;

/// The main thread's side of the SDL input back ends: SDL is read only here, into the
/// snapshots and event buffers that the input thread's calls read.
class SdlInput
{
public:
    /// Starts SDL's joystick and game-controller parts when they are not running, polls every
    /// waiting SDL event, hands each to the SDL back ends of the current input system, then
    /// reads the pads and joysticks. Only the main thread (the first that pumps) reads SDL:
    /// elsewhere the call does nothing. Returns false when the current system is not the SDL
    /// one (nothing is read then).
    static bool pump();
    /// Makes the calling thread the one that reads SDL, unless a thread was chosen already
    /// (by this call or by the first pump); returns whether the calling thread is it. The
    /// program's entry point calls it before anything pumps.
    static bool claimMainThread();
    /// Hands one SDL event (an SDL_Event) to the SDL back ends of system, for a pump that
    /// polls the events itself.
    static void dispatch(InputSystem& system, const void* sdlEvent);
    /// Reads the pads and joysticks of system into their snapshots (once per pump).
    static void refresh(InputSystem& system);
};

} // namespace qz::platform::input
