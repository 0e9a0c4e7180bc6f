#include "platform/input/ScriptedDeviceNotices.h"

namespace qz::platform::input {

std::unique_ptr<DeviceNotices> createScriptedDeviceNotices()
{
    return std::make_unique<ScriptedDeviceNotices>();
}

NoticeHandle ScriptedDeviceNotices::registerWindow(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failRegister || window == nullptr) {
        m_calls.add("ScriptedDeviceNotices::registerWindow - failed");
        return 0;
    }
    const NoticeHandle handle = m_next++;
    m_active.insert(handle);
    m_calls.add("ScriptedDeviceNotices::registerWindow - " + std::to_string(handle));
    return handle;
}

bool ScriptedDeviceNotices::unregister(NoticeHandle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedDeviceNotices::unregister - " + std::to_string(handle));
    return m_active.erase(handle) != 0;
}

void ScriptedDeviceNotices::setFailRegister(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failRegister = fail;
}

std::size_t ScriptedDeviceNotices::activeRegistrations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_active.size();
}

} // namespace qz::platform::input
