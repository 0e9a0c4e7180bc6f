#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::engine::base {

/// How an instance takes part in network synchronisation. The "Always" modes keep syncing
/// a component whose owner does not sync; NotSupported is left only with the environment's
/// override.
enum NetSyncMode : std::int32_t
{
    NetSyncModeEventsAndProperties = 0,
    NetSyncModeEvents = 1,
    NetSyncModeProperties = 2,
    NetSyncModeDisabled = 3,
    NetSyncModeDisabledRecursively = 4,
    NetSyncModeEventsAndPropertiesAlways = 5,
    NetSyncModeEventsAlways = 6,
    NetSyncModePropertiesAlways = 7,
    NetSyncModeNotSupported = 8,
};

template <>
struct EnumDescription<NetSyncMode>
{
    static constexpr const char* NAME = "NetSyncMode";
    static constexpr const char* NAMESPACE[] = {"engine", "base", ""};
    static constexpr const char* VALUE_NAMES[] = {"NetSyncModeEventsAndProperties",
                                                  "NetSyncModeEvents",
                                                  "NetSyncModeProperties",
                                                  "NetSyncModeDisabled",
                                                  "NetSyncModeDisabledRecursively",
                                                  "NetSyncModeEventsAndPropertiesAlways",
                                                  "NetSyncModeEventsAlways",
                                                  "NetSyncModePropertiesAlways",
                                                  "NetSyncModeNotSupported"};
};

} // namespace qz::engine::base
