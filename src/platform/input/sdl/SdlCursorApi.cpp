#include "platform/input/sdl/SdlCursorApi.h"

#include <SDL.h>

namespace qz::platform::input {

std::unique_ptr<CursorApi> createSdlCursorApi()
{
    return std::make_unique<SdlCursorApi>();
}

std::int32_t SdlCursorApi::show(bool show)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counter += show ? 1 : -1;
    return m_counter;
}

std::optional<CursorInfo> SdlCursorApi::info()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CursorInfo result;
    result.flags = m_counter >= 0 ? CursorFlags::Showing : CursorFlags::Hidden;
    result.x = m_x;
    result.y = m_y;
    return result;
}

bool SdlCursorApi::position(std::int32_t& x, std::int32_t& y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    x = m_x;
    y = m_y;
    return true;
}

bool SdlCursorApi::setPosition(std::int32_t x, std::int32_t y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_x = x;
    m_y = y;
    m_warpPending = true;
    return true;
}

bool SdlCursorApi::screenToClient(WindowRef window, std::int32_t& x, std::int32_t& y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_clients.find(window);
    if (found == m_clients.end()) {
        return false;
    }
    x -= found->second.left;
    y -= found->second.top;
    return true;
}

bool SdlCursorApi::clip(const std::optional<ScreenRect>& rect)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clip = rect;
    m_clipPending = true;
    return true;
}

std::optional<ScreenRect> SdlCursorApi::windowRect(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_clients.find(window);
    if (found == m_clients.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SdlCursorApi::isForeground(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return window != nullptr && window == m_focus;
}

void SdlCursorApi::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_WINDOWEVENT) {
        SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
        if (window == nullptr) {
            return;
        }
        refreshWindow(window);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            m_focus = window;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_focus == window) {
            m_focus = nullptr;
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            m_clients.erase(window);
        }
    } else if (event.type == SDL_MOUSEMOTION) {
        SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID);
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_clients.find(window);
        const int left = found != m_clients.end() ? found->second.left : 0;
        const int top = found != m_clients.end() ? found->second.top : 0;
        m_x = left + event.motion.x;
        m_y = top + event.motion.y;
    }
}

void SdlCursorApi::onSdlPump()
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (focus != nullptr) {
        refreshWindow(focus);
    }
    bool shown = true;
    bool changeShown = false;
    bool warp = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool applyClip = false;
    std::optional<ScreenRect> clipRect;
    WindowRef previousClipped = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_focus = focus;
        shown = m_counter >= 0;
        changeShown = shown != m_shownApplied;
        m_shownApplied = shown;
        warp = m_warpPending;
        m_warpPending = false;
        x = m_x;
        y = m_y;
        applyClip = m_clipPending;
        m_clipPending = false;
        clipRect = m_clip;
        previousClipped = m_clippedWindow;
        if (applyClip) {
            m_clippedWindow = clipRect ? static_cast<WindowRef>(focus) : nullptr;
        }
    }
    if (changeShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
    if (warp) {
        SDL_WarpMouseGlobal(x, y);
    }
    if (applyClip) {
        if (previousClipped != nullptr) {
            SDL_SetWindowMouseRect(static_cast<SDL_Window*>(previousClipped), nullptr);
        }
        if (clipRect && focus != nullptr) {
            int left = 0;
            int top = 0;
            SDL_GetWindowPosition(focus, &left, &top);
            const SDL_Rect rect{clipRect->left - left, clipRect->top - top, clipRect->right - clipRect->left,
                                clipRect->bottom - clipRect->top};
            SDL_SetWindowMouseRect(focus, &rect);
        }
    }
}

void SdlCursorApi::refreshWindow(void* sdlWindow)
{
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetWindowSize(window, &width, &height);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clients[window] = ScreenRect{left, top, left + width, top + height};
}

} // namespace qz::platform::input
