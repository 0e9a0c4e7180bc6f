#pragma once

#include "platform/input/DeviceNotices.h"

#include <map>
#include <mutex>

namespace qz::platform::input {

/// Device notices from SDL: joystick and controller arrivals and removals of the main
/// thread's pump become DeviceChange messages offered to the window hook for every
/// registered window.
class SdlDeviceNotices : public DeviceNotices
{
public:
    NoticeHandle registerWindow(WindowRef window) override;
    bool unregister(NoticeHandle handle) override;

    /// One SDL event of the main thread's pump (an SDL_Event).
    void onSdlEvent(const void* sdlEvent);

private:
    std::mutex m_mutex;
    std::map<NoticeHandle, WindowRef> m_registrations;
    NoticeHandle m_next = 1;
};

} // namespace qz::platform::input
