#pragma once

#include "platform/input/PnpQuery.h"

#include <mutex>

namespace qz::platform::input {

/// The plug-and-play list as SDL knows it: one "HID\VID_%04X&PID_%04X&IG_00" identifier
/// per game controller (so that those are left to the pads), refreshed in the main thread's
/// pump.
class SdlPnpQuery : public PnpQuery
{
public:
    bool deviceIds(std::vector<std::string>& ids) override;

    /// Once per pump, on the main thread: lists the attached game controllers.
    void onSdlPump();

    /// The identifier listed for a controller.
    static std::string padDeviceId(std::uint16_t vendor, std::uint16_t product);

private:
    std::mutex mutex_;
    std::vector<std::string> ids_;
};

} // namespace qz::platform::input
