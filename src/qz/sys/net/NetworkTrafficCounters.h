#pragma once

#include <atomic>
#include <cstdint>

namespace qz::sys::net {

/// Process-wide traffic statistics that every successful socket send or receive adds
/// to: its byte count and one packet. The frame loop resets them once a second, so they
/// read as traffic per second. Counts wrap at 2^32.
struct NetworkTrafficCounters
{
    std::atomic<std::uint32_t> tcpBytesSent{0};
    std::atomic<std::uint32_t> tcpPacketsSent{0};
    std::atomic<std::uint32_t> tcpBytesReceived{0};
    std::atomic<std::uint32_t> tcpPacketsReceived{0};
    std::atomic<std::uint32_t> udpBytesSent{0};
    std::atomic<std::uint32_t> udpPacketsSent{0};
    std::atomic<std::uint32_t> udpBytesReceived{0};
    std::atomic<std::uint32_t> udpPacketsReceived{0};

    /// Sets all eight counters to 0.
    void reset();

    /// The one instance of the process.
    static NetworkTrafficCounters& get();
};

} // namespace qz::sys::net
