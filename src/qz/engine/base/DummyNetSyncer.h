#pragma once

#include "qz/engine/base/IInstanceNetSyncer.h"

namespace qz::engine::base {

/// The syncer of every instance without a sync component: the local peer is master, no
/// state is received, every request is ignored. One object, shared by all instances of all
/// contexts, lives for the whole run; it is never deleted through an instance.
class DummyNetSyncer final : public IInstanceNetSyncer
{
public:
    static constexpr float DEFAULT_SYNC_FREQUENCY = 15.0f;

    /// The shared syncer.
    static DummyNetSyncer* getInstance();

    bool hasLocalMaster() const override { return true; }
    bool getMasterWeak() const override { return true; }
    void setMasterWeak(bool) override {}
    void prepareInstanceCreation() override {}
    void setMasterToServer() override {}
    void setMasterToClient(std::int32_t) override {}
    void setMasterToLocal() override {}
    void forceMasterToServer() override {}
    void forceMasterToClient(std::int32_t) override {}
    void forceMasterToLocal() override {}
    bool isReceivingState() const override { return false; }
    bool isRestoringState() const override { return false; }
    Master getMaster() const override { return MasterServer; }
    void setMaster(Master) override {}
    void flush(bool) override {}
    void syncInstanceCreation(InstanceBase*) override {}
    void syncInstanceDeletion(InstanceBase*) override {}
    INetSyncMessage* createDeletionMessage(InstanceBase*) override { return nullptr; }
    qz::util::Signal0<void>& getSyncWrittenSignal() override { return m_syncWritten; }
    void setSyncFrequency(float) override {}
    float getSyncFrequency() const override { return DEFAULT_SYNC_FREQUENCY; }
    float getEffectiveSyncFrequency() const override { return DEFAULT_SYNC_FREQUENCY; }
    void resetSentState() override {}
    void onPropertySyncFlagsCleared(InstanceBase*) override {}
    void clearPropertySyncFlags(InstanceBase*, const char*) override {}

private:
    DummyNetSyncer() = default;

    qz::util::Signal0<void> m_syncWritten;
};

} // namespace qz::engine::base
