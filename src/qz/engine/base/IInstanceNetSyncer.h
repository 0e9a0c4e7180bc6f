#pragma once

#include "qz/engine/base/Master.h"
#include "qz/util/Signal0.h"

#include <cstdint>

namespace qz::script {
class LuaState;
class ScriptClass;
} // namespace qz::script

namespace qz::engine::base {

class InstanceBase;

/// The message that announces an instance's deletion to the peers; the context's
/// synchroniser sends and frees it.
class INetSyncMessage
{
public:
    virtual ~INetSyncMessage() = default;
};

/// What network synchronisation is to one instance: who is master of it, whether a state
/// is being received or restored, the announcement of its creation and deletion and its
/// sync frequency. Every instance holds one; without a sync component it is the shared
/// DummyNetSyncer, which answers as for a purely local object.
class IInstanceNetSyncer
{
public:
    virtual ~IInstanceNetSyncer() = default;

    virtual bool hasLocalMaster() const = 0;
    virtual bool getMasterWeak() const = 0;
    virtual void setMasterWeak(bool weak) = 0;
    /// Called right after a run-time object was made and registered, before its init
    /// function and before syncInstanceCreation.
    virtual void prepareInstanceCreation() = 0;
    virtual void setMasterToServer() = 0;
    virtual void setMasterToClient(std::int32_t client) = 0;
    virtual void setMasterToLocal() = 0;
    virtual void forceMasterToServer() = 0;
    virtual void forceMasterToClient(std::int32_t client) = 0;
    virtual void forceMasterToLocal() = 0;
    virtual bool isReceivingState() const = 0;
    virtual bool isRestoringState() const = 0;
    virtual Master getMaster() const = 0;
    virtual void setMaster(Master master) = 0;
    virtual void flush(bool force) = 0;
    virtual void syncInstanceCreation(InstanceBase* instance) = 0;
    virtual void syncInstanceDeletion(InstanceBase* instance) = 0;
    /// Built while the instance still exists; null asks the context's synchroniser instead.
    /// The caller owns the message.
    virtual INetSyncMessage* createDeletionMessage(InstanceBase* instance) = 0;
    /// Emitted after the instance's sync data was written into an outgoing stream.
    virtual qz::util::Signal0<void>& getSyncWrittenSignal() = 0;
    /// True exactly for syncers that are sync components.
    virtual bool isNetSyncComponent() const;
    virtual void setSyncFrequency(float frequency) = 0;
    virtual float getSyncFrequency() const = 0;
    /// The smaller of getSyncFrequency and the most the context's synchroniser allows.
    virtual float getEffectiveSyncFrequency() const = 0;
    virtual void resetSentState() = 0;
    /// Called by the instance after it cleared sync bits of its properties' state words.
    virtual void onPropertySyncFlagsCleared(InstanceBase* instance) = 0;
    /// Clears the three sync bits (0x4, 0x8, 0x10) of one property's state word.
    virtual void clearPropertySyncFlags(InstanceBase* object, const char* propertyName) = 0;

    /// "flush" from scripts: flush(false).
    void flushFromLua() { flush(false); }

    /// The Lua class "IInstanceNetSyncer" (global, no namespace).
    static qz::script::ScriptClass& getScriptClass();
    /// Makes the class and its functions known to state (after the Master enum); once per
    /// state.
    static void registerToLua(qz::script::LuaState* state);
};

} // namespace qz::engine::base
