#pragma once

#include "platform/input/WindowRef.h"

#include <cstdint>
#include <memory>

namespace qz::platform::input {

/// A registration for device notices; 0 means none.
using NoticeHandle = std::uint64_t;

/// Arrival and removal notices of human-interface devices, delivered to a window as
/// DeviceChange messages. Serves the handler.
class DeviceNotices
{
public:
    virtual ~DeviceNotices() = default;

    /// Starts the notices for window; 0 on failure.
    virtual NoticeHandle registerWindow(WindowRef window) = 0;
    /// Ends a registration; false when the handle is unknown.
    virtual bool unregister(NoticeHandle handle) = 0;
};

/// The scripted back end (tests downcast to ScriptedDeviceNotices).
std::unique_ptr<DeviceNotices> createScriptedDeviceNotices();
/// The SDL back end.
std::unique_ptr<DeviceNotices> createSdlDeviceNotices();

} // namespace qz::platform::input
