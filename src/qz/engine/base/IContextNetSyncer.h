#pragma once

namespace qz::engine::base {

class InstanceBase;
class INetSyncMessage;

/// What the instance manager needs of a context's network synchroniser: deletion messages
/// for instances whose own syncer makes none, and sending them.
class IContextNetSyncer
{
public:
    virtual ~IContextNetSyncer() = default;
    /// A message announcing the deletion of instance, made while it still exists; null
    /// when there is nothing to announce. The caller owns it.
    virtual INetSyncMessage* createDeletionMessage(InstanceBase* instance) = 0;
    /// Sends the message to the peers and disposes of it.
    virtual void sendMessage(INetSyncMessage* message) = 0;
};

} // namespace qz::engine::base
