#pragma once

#include "platform/input/CursorApi.h"
#include "platform/input/ScriptedCallLog.h"

#include <mutex>

namespace qz::platform::input {

/// The system cursor answered from a script; the display counter, clips and positions are
/// kept and every call is logged.
class ScriptedCursorApi : public CursorApi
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

    /// The display counter (the cursor shows at 0 or more).
    std::int32_t counter() const;
    void setCounter(std::int32_t counter);
    /// The current clip rectangle, none when the cursor is free.
    std::optional<ScreenRect> clipRect() const;
    /// info() reports Suppressed instead of the counter's state.
    void setSuppressed(bool suppressed);
    void setFailInfo(bool fail);
    /// The client area of every window (screen pixels); none makes windowRect fail.
    void setClientRect(std::optional<ScreenRect> rect);
    /// The window that is in the foreground (null: none of ours).
    void setForeground(WindowRef window);

    const ScriptedCallLog& calls() const { return m_calls; }

private:
    mutable std::mutex m_mutex;
    ScriptedCallLog m_calls;
    std::int32_t m_counter = 0;
    bool m_suppressed = false;
    bool m_failInfo = false;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::optional<ScreenRect> m_clip;
    std::optional<ScreenRect> m_client = ScreenRect{0, 0, 1280, 720};
    WindowRef m_foreground = nullptr;
};

} // namespace qz::platform::input
