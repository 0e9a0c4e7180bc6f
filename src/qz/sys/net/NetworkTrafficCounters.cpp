#include "qz/sys/net/NetworkTrafficCounters.h"

namespace qz::sys::net {

// The counters are statistics only: every network thread adds to them and the frame loop
// clears them, so relaxed atomics keep them free of data races without ordering costs.

void NetworkTrafficCounters::reset()
{
    tcpBytesSent.store(0, std::memory_order_relaxed);
    tcpPacketsSent.store(0, std::memory_order_relaxed);
    tcpBytesReceived.store(0, std::memory_order_relaxed);
    tcpPacketsReceived.store(0, std::memory_order_relaxed);
    udpBytesSent.store(0, std::memory_order_relaxed);
    udpPacketsSent.store(0, std::memory_order_relaxed);
    udpBytesReceived.store(0, std::memory_order_relaxed);
    udpPacketsReceived.store(0, std::memory_order_relaxed);
}

NetworkTrafficCounters& NetworkTrafficCounters::get()
{
    static NetworkTrafficCounters counters;
    return counters;
}

} // namespace qz::sys::net
