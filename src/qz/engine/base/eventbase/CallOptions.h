#pragma once

#include <cstdint>

namespace qz::engine::base::eventbase {

/// How a serialisable member-function call is sent through an event queue.
struct CallOptions
{
    /// Milliseconds; 0 or less runs the call at once, otherwise it is queued.
    std::int32_t delay = 0;
    /// Counts the delay from the due time of the item being delivered, when sent from a
    /// delivery.
    bool relativeToLateness = false;
    /// 0: a local call only. Otherwise the call passes the syncer: bit n is peer n (peer 0
    /// the server), bit 31 a flag for the syncer.
    std::uint32_t peerMask = 0;
};

} // namespace qz::engine::base::eventbase
