#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::platform::input {

/// The plug-and-play device list: tells gamepads, which the pad service reads, from other
/// game controllers.
class PnpQuery
{
public:
    virtual ~PnpQuery() = default;

    /// The device identifiers of the plug-and-play devices; false when the list cannot be
    /// had.
    virtual bool deviceIds(std::vector<std::string>& ids) = 0;

    /// Whether a listed device is a gamepad ("IG_" in its identifier) whose "VID_" and
    /// "PID_" numbers (up to four hexadecimal digits; 0 when missing or unreadable) give
    /// productWord as product << 16 | vendor.
    static bool isPadProduct(std::uint32_t productWord, const std::vector<std::string>& ids);
};

std::unique_ptr<PnpQuery> createScriptedPnpQuery();
std::unique_ptr<PnpQuery> createSdlPnpQuery();

} // namespace qz::platform::input
