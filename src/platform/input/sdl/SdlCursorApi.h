#pragma once

#include "platform/input/CursorApi.h"

#include <map>
#include <mutex>

namespace qz::platform::input {

/// The system cursor through SDL. Answers come from snapshots the main thread's pump keeps
/// (window geometry, focus, mouse position); changes (display counter, clip, warp) are
/// stored and applied by the pump, since SDL is used on the main thread only.
class SdlCursorApi : public CursorApi
{
public:
    std::int32_t show(bool show) override;
    std::optional<CursorInfo> info() override;
    bool position(std::int32_t& x, std::int32_t& y) override;
    bool setPosition(std::int32_t x, std::int32_t y) override;
    bool screenToClient(WindowRef window, std::int32_t& x, std::int32_t& y) override;
    bool clip(const std::optional<ScreenRect>& rect) override;
    std::optional<ScreenRect> windowRect(WindowRef window) override;
    bool isForeground(WindowRef window) override;

    /// One SDL event of the main thread's pump (an SDL_Event).
    void onSdlEvent(const void* sdlEvent);
    /// Once per pump, on the main thread: refreshes the snapshots and applies the changes.
    void onSdlPump();

private:
    void refreshWindow(void* sdlWindow);

    std::mutex m_mutex;
    std::int32_t m_counter = 0;
    bool m_shownApplied = true;
    std::map<WindowRef, ScreenRect> m_clients;
    WindowRef m_focus = nullptr;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    bool m_warpPending = false;
    std::optional<ScreenRect> m_clip;
    bool m_clipPending = false;
    WindowRef m_clippedWindow = nullptr;
};

} // namespace qz::platform::input
