#include "platform/input/sdl/SdlTouchApi.h"

#include "platform/window/Message.h"
#include "platform/window/MessageHook.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace qz::platform::input {

std::unique_ptr<TouchApi> createSdlTouchApi()
{
    return std::make_unique<SdlTouchApi>();
}

bool SdlTouchApi::available()
{
    return true;
}

std::optional<bool> SdlTouchApi::slateMode()
{
    return std::nullopt;
}

std::uint32_t SdlTouchApi::digitizer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_touchDevices ? DigitizerFlags::Ready | DigitizerFlags::MultiInput : 0;
}

bool SdlTouchApi::isRegistered(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registered.count(window) != 0;
}

bool SdlTouchApi::registerWindow(WindowRef window)
{
    if (window == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registered.insert(window);
    return true;
}

bool SdlTouchApi::points(TouchBatch batch, std::span<TouchPoint> points)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_batches.find(batch);
    if (found == m_batches.end()) {
        return false;
    }
    if (!points.empty()) {
        points[0] = found->second;
    }
    return true;
}

void SdlTouchApi::close(TouchBatch batch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_batches.erase(batch);
}

void SdlTouchApi::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) {
        return;
    }
    SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
    if (window == nullptr) {
        window = SDL_GetKeyboardFocus();
    }
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowPosition(window, &left, &top);
        SDL_GetWindowSize(window, &width, &height);
    }

    TouchPoint point;
    point.id = static_cast<std::uint32_t>(event.tfinger.fingerId);
    point.x = static_cast<std::int32_t>(std::lround((left + event.tfinger.x * width) * 100.0));
    point.y = static_cast<std::int32_t>(std::lround((top + event.tfinger.y * height) * 100.0));
    TouchBatch batch = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_touchDevices = true;
        const std::int64_t finger = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            point.flags = TouchFlags::Down;
            if (std::find(m_fingersDown.begin(), m_fingersDown.end(), finger) == m_fingersDown.end()) {
                m_fingersDown.push_back(finger);
            }
        } else {
            point.flags = event.type == SDL_FINGERUP ? TouchFlags::Up : TouchFlags::Move;
        }
        if (!m_fingersDown.empty() && m_fingersDown.front() == finger) {
            point.flags |= TouchFlags::Primary;
        }
        if (event.type == SDL_FINGERUP) {
            std::erase(m_fingersDown, finger);
        }
        if (m_registered.count(window) == 0) {
            return;
        }
        batch = m_nextBatch++;
        m_batches[batch] = point;
    }
    window::Message message;
    message.kind = window::MessageKind::Touch;
    message.touchCount = 1;
    message.touchBatch = batch;
    window::MessageHook::call(window, message);
    // Every batch is closed; one the hook left open is dropped here.
    close(batch);
}

void SdlTouchApi::onSdlPump()
{
    const bool devices = SDL_GetNumTouchDevices() > 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_touchDevices = devices || m_touchDevices;
}

} // namespace qz::platform::input
