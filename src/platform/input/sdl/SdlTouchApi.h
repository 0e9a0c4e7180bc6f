#pragma once

#include "platform/input/TouchApi.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace qz::platform::input {

/// Touch input from SDL fingers. Each finger event of the main thread's pump becomes a batch
/// of one contact, offered to the window hook as a Touch message while the window is
/// registered. Positions are screen hundredths of a pixel; slate mode is unknown.
class SdlTouchApi : public TouchApi
{
public:
    bool available() override;
    std::optional<bool> slateMode() override;
    std::uint32_t digitizer() override;
    bool isRegistered(WindowRef window) override;
    bool registerWindow(WindowRef window) override;
    bool points(TouchBatch batch, std::span<TouchPoint> points) override;
    void close(TouchBatch batch) override;

    /// One SDL event of the main thread's pump (an SDL_Event).
    void onSdlEvent(const void* sdlEvent);
    /// Once per pump, on the main thread: refreshes the digitizer snapshot.
    void onSdlPump();

private:
    std::mutex m_mutex;
    std::set<WindowRef> m_registered;
    std::map<TouchBatch, TouchPoint> m_batches;
    TouchBatch m_nextBatch = 1;
    /// Fingers down, in the order they touched; the first is the primary contact.
    std::vector<std::int64_t> m_fingersDown;
    bool m_touchDevices = false;
};

} // namespace qz::platform::input
