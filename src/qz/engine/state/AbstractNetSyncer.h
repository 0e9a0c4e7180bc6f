#pragma once

#include <cstdint>

namespace qz::engine::state {

/// What the session's network syncer tells the objects of its scenes about this peer. An
/// environment without one is offline.
class AbstractNetSyncer
{
public:
    virtual ~AbstractNetSyncer() = default;

    /// True unless this peer is a client connected to a server.
    virtual bool isOffline() const = 0;
    virtual bool isServer() const = 0;
    /// This peer's number in the session (the server 0, client n is n + 1).
    virtual std::int32_t getLocalPeerNumber() const = 0;
};

} // namespace qz::engine::state
