#pragma once

#include "platform/input/RawApi.h"
#include "platform/input/ScriptedCallLog.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace qz::platform::input {

/// Raw input answered from a script: devices, records and registration faults.
class ScriptedRawApi : public RawApi
{
public:
    struct Registration
    {
        std::uint32_t flags = 0;
        WindowRef target = nullptr;
    };

    bool registerUsage(RawUsage usage, std::uint32_t flags, WindowRef target) override;
    bool unregisterUsages(std::span<const RawUsage> usages) override;
    std::int32_t deviceCount() override;
    std::int32_t listDevices(std::span<RawDeviceEntry> list) override;
    bool info(RawDeviceHandle device, RawDeviceInfo& out) override;
    bool name(RawDeviceHandle device, std::string& out) override;
    bool read(RawInputHandle input, RawRecord& out) override;

    /// Attaches a device (listed in attachment order).
    void addDevice(RawDeviceHandle handle, RawDeviceType type, std::string name, std::int32_t mouseButtons = 0);
    void removeDevice(RawDeviceHandle handle);
    /// Queues a record and returns the handle a RawInput message carries for it.
    RawInputHandle pushRecord(const RawRecord& record);
    /// A RawInput handle whose record cannot be read.
    RawInputHandle pushUnreadableRecord();

    /// The next count registrations fail.
    void failRegistrations(int count);
    /// Registrations with a target window fail.
    void setRejectTargetedRegistrations(bool reject);
    /// Registrations asking for mouse capture fail.
    void setRejectCapture(bool reject);
    void setFailUnregister(bool fail);
    void setFailDeviceCount(bool fail);
    /// A device appears between deviceCount and listDevices.
    void setGrowListBeforeRead(bool grow);
    void setFailInfo(RawDeviceHandle handle, bool fail);

    /// The current registration of a usage, or none.
    std::optional<Registration> registration(RawUsage usage) const;
    const ScriptedCallLog& calls() const { return m_calls; }

private:
    struct Device
    {
        RawDeviceHandle handle = 0;
        RawDeviceType type = RawDeviceType::Hid;
        std::string name;
        std::int32_t mouseButtons = 0;
        bool failInfo = false;
    };

    const Device* find(RawDeviceHandle handle) const;

    mutable std::mutex m_mutex;
    ScriptedCallLog m_calls;
    std::vector<Device> m_devices;
    std::map<RawUsage, Registration> m_registrations;
    std::map<RawInputHandle, std::optional<RawRecord>> m_records;
    RawInputHandle m_nextInput = 0x1000;
    int m_failRegistrations = 0;
    bool m_rejectTargeted = false;
    bool m_rejectCapture = false;
    bool m_failUnregister = false;
    bool m_failDeviceCount = false;
    bool m_growList = false;
};

} // namespace qz::platform::input
