#pragma once

#include "platform/input/DeviceNotices.h"
#include "platform/input/ScriptedCallLog.h"

#include <mutex>
#include <set>

namespace qz::platform::input {

/// Device-notice registrations answered from a script.
class ScriptedDeviceNotices : public DeviceNotices
{
public:
    NoticeHandle registerWindow(WindowRef window) override;
    bool unregister(NoticeHandle handle) override;

    void setFailRegister(bool fail);
    /// Registrations not ended yet.
    std::size_t activeRegistrations() const;

    const ScriptedCallLog& calls() const { return m_calls; }

private:
    mutable std::mutex m_mutex;
    ScriptedCallLog m_calls;
    bool m_failRegister = false;
    std::set<NoticeHandle> m_active;
    NoticeHandle m_next = 1;
};

} // namespace qz::platform::input
