#include "platform/input/ScriptedRawApi.h"

#include <cstdio>

namespace qz::platform::input {

std::unique_ptr<RawApi> createScriptedRawApi()
{
    return std::make_unique<ScriptedRawApi>();
}

bool ScriptedRawApi::registerUsage(RawUsage usage, std::uint32_t flags, WindowRef target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    char line[128];
    std::snprintf(line, sizeof line, "ScriptedRawApi::registerUsage - usage %u flags 0x%X target %s",
                  static_cast<unsigned>(usage), flags, target != nullptr ? "window" : "none");
    m_calls.add(line);
    if (m_failRegistrations > 0) {
        --m_failRegistrations;
        return false;
    }
    if ((m_rejectTargeted && target != nullptr) ||
        (m_rejectCapture && (flags & RawRegisterFlags::CaptureMouse) != 0)) {
        return false;
    }
    m_registrations[usage] = Registration{flags, target};
    return true;
}

bool ScriptedRawApi::unregisterUsages(std::span<const RawUsage> usages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string line = "ScriptedRawApi::unregisterUsages -";
    for (RawUsage usage : usages) {
        line += " " + std::to_string(static_cast<unsigned>(usage));
    }
    m_calls.add(line);
    if (m_failUnregister) {
        return false;
    }
    for (RawUsage usage : usages) {
        m_registrations.erase(usage);
    }
    return true;
}

std::int32_t ScriptedRawApi::deviceCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedRawApi::deviceCount - " + std::to_string(m_devices.size()));
    return m_failDeviceCount ? -1 : static_cast<std::int32_t>(m_devices.size());
}

std::int32_t ScriptedRawApi::listDevices(std::span<RawDeviceEntry> list)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedRawApi::listDevices - capacity " + std::to_string(list.size()));
    const std::size_t attached = m_devices.size() + (m_growList ? 1 : 0);
    if (attached > list.size()) {
        return -1;
    }
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        list[i] = RawDeviceEntry{m_devices[i].handle, m_devices[i].type};
    }
    return static_cast<std::int32_t>(m_devices.size());
}

bool ScriptedRawApi::info(RawDeviceHandle device, RawDeviceInfo& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedRawApi::info - " + std::to_string(device));
    const Device* found = find(device);
    if (found == nullptr || found->failInfo) {
        return false;
    }
    out = RawDeviceInfo{found->type, found->mouseButtons};
    return true;
}

bool ScriptedRawApi::name(RawDeviceHandle device, std::string& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedRawApi::name - " + std::to_string(device));
    const Device* found = find(device);
    if (found == nullptr) {
        return false;
    }
    out = found->name;
    return true;
}

bool ScriptedRawApi::read(RawInputHandle input, RawRecord& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedRawApi::read - " + std::to_string(input));
    const auto found = m_records.find(input);
    if (found == m_records.end() || !found->second) {
        return false;
    }
    out = *found->second;
    m_records.erase(found);
    return true;
}

void ScriptedRawApi::addDevice(RawDeviceHandle handle, RawDeviceType type, std::string name, std::int32_t mouseButtons)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.push_back(Device{handle, type, std::move(name), mouseButtons, false});
}

void ScriptedRawApi::removeDevice(RawDeviceHandle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_devices, [handle](const Device& device) { return device.handle == handle; });
}

RawInputHandle ScriptedRawApi::pushRecord(const RawRecord& record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const RawInputHandle input = m_nextInput++;
    m_records[input] = record;
    return input;
}

RawInputHandle ScriptedRawApi::pushUnreadableRecord()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const RawInputHandle input = m_nextInput++;
    m_records[input] = std::nullopt;
    return input;
}

void ScriptedRawApi::failRegistrations(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failRegistrations = count;
}

void ScriptedRawApi::setRejectTargetedRegistrations(bool reject)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rejectTargeted = reject;
}

void ScriptedRawApi::setRejectCapture(bool reject)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rejectCapture = reject;
}

void ScriptedRawApi::setFailUnregister(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failUnregister = fail;
}

void ScriptedRawApi::setFailDeviceCount(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failDeviceCount = fail;
}

void ScriptedRawApi::setGrowListBeforeRead(bool grow)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_growList = grow;
}

void ScriptedRawApi::setFailInfo(RawDeviceHandle handle, bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Device& device : m_devices) {
        if (device.handle == handle) {
            device.failInfo = fail;
        }
    }
}

std::optional<ScriptedRawApi::Registration> ScriptedRawApi::registration(RawUsage usage) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_registrations.find(usage);
    if (found == m_registrations.end()) {
        return std::nullopt;
    }
    return found->second;
}

const ScriptedRawApi::Device* ScriptedRawApi::find(RawDeviceHandle handle) const
{
    for (const Device& device : m_devices) {
        if (device.handle == handle) {
            return &device;
        }
    }
    return nullptr;
}

} // namespace qz::platform::input
