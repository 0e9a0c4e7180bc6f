#include "platform/input/ScriptedCursorApi.h"

#include <cstdio>

namespace qz::platform::input {

std::unique_ptr<CursorApi> createScriptedCursorApi()
{
    return std::make_unique<ScriptedCursorApi>();
}

std::int32_t ScriptedCursorApi::show(bool show)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counter += show ? 1 : -1;
    m_calls.add(std::string("ScriptedCursorApi::show - ") + (show ? "true " : "false ") + std::to_string(m_counter));
    return m_counter;
}

std::optional<CursorInfo> ScriptedCursorApi::info()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedCursorApi::info");
    if (m_failInfo) {
        return std::nullopt;
    }
    CursorInfo result;
    if (m_suppressed) {
        result.flags = CursorFlags::Suppressed;
    } else {
        result.flags = m_counter >= 0 ? CursorFlags::Showing : CursorFlags::Hidden;
    }
    result.x = m_x;
    result.y = m_y;
    return result;
}

bool ScriptedCursorApi::position(std::int32_t& x, std::int32_t& y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedCursorApi::position");
    x = m_x;
    y = m_y;
    return true;
}

bool ScriptedCursorApi::setPosition(std::int32_t x, std::int32_t y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedCursorApi::setPosition - " + std::to_string(x) + " " + std::to_string(y));
    m_x = x;
    m_y = y;
    return true;
}

bool ScriptedCursorApi::screenToClient(WindowRef /*window*/, std::int32_t& x, std::int32_t& y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedCursorApi::screenToClient - " + std::to_string(x) + " " + std::to_string(y));
    if (!m_client) {
        return false;
    }
    x -= m_client->left;
    y -= m_client->top;
    return true;
}

bool ScriptedCursorApi::clip(const std::optional<ScreenRect>& rect)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (rect) {
        char line[128];
        std::snprintf(line, sizeof line, "ScriptedCursorApi::clip - %d %d %d %d", rect->left, rect->top, rect->right,
                      rect->bottom);
        m_calls.add(line);
    } else {
        m_calls.add("ScriptedCursorApi::clip - none");
    }
    m_clip = rect;
    return true;
}

std::optional<ScreenRect> ScriptedCursorApi::windowRect(WindowRef /*window*/)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedCursorApi::windowRect");
    return m_client;
}

bool ScriptedCursorApi::isForeground(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool foreground = window != nullptr && window == m_foreground;
    m_calls.add(std::string("ScriptedCursorApi::isForeground - ") + (foreground ? "yes" : "no"));
    return foreground;
}

std::int32_t ScriptedCursorApi::counter() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counter;
}

void ScriptedCursorApi::setCounter(std::int32_t counter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counter = counter;
}

std::optional<ScreenRect> ScriptedCursorApi::clipRect() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clip;
}

void ScriptedCursorApi::setSuppressed(bool suppressed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_suppressed = suppressed;
}

void ScriptedCursorApi::setFailInfo(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failInfo = fail;
}

void ScriptedCursorApi::setClientRect(std::optional<ScreenRect> rect)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_client = rect;
}

void ScriptedCursorApi::setForeground(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_foreground = window;
}

} // namespace qz::platform::input
