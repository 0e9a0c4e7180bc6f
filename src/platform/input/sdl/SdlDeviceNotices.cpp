#include "platform/input/sdl/SdlDeviceNotices.h"

#include "platform/window/Message.h"
#include "platform/window/MessageHook.h"

#include <SDL.h>
#include <vector>

namespace qz::platform::input {

std::unique_ptr<DeviceNotices> createSdlDeviceNotices()
{
    return std::make_unique<SdlDeviceNotices>();
}

NoticeHandle SdlDeviceNotices::registerWindow(WindowRef window)
{
    if (window == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const NoticeHandle handle = m_next++;
    m_registrations[handle] = window;
    return handle;
}

bool SdlDeviceNotices::unregister(NoticeHandle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations.erase(handle) != 0;
}

void SdlDeviceNotices::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    std::uint32_t deviceEvent = 0;
    switch (event.type) {
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
        deviceEvent = window::DeviceEvent::Arrival;
        break;
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMOVED:
        deviceEvent = window::DeviceEvent::RemoveComplete;
        break;
    default:
        return;
    }
    std::vector<WindowRef> windows;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [handle, window] : m_registrations) {
            windows.push_back(window);
        }
    }
    window::Message message;
    message.kind = window::MessageKind::DeviceChange;
    message.deviceEvent = deviceEvent;
    for (WindowRef window : windows) {
        window::MessageHook::call(window, message);
    }
}

} // namespace qz::platform::input
