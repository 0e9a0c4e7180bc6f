#pragma once

#include "qz/engine/component/AbstractNetSyncComponent.h"

#include "../base/filter/FilterTestNodes.h"

#include <string>
#include <vector>

namespace qz::engine::component::test {

/// A sync component that records the requests made to it, with a master set by the test.
class NetSyncDouble final : public base::filter::test::TestInstanceParts<AbstractNetSyncComponent>
{
public:
    bool hasLocalMaster() const override { return local; }
    bool getMasterWeak() const override { return weak; }
    void setMasterWeak(bool) override {}
    void prepareInstanceCreation() override {}
    void setMasterToServer() override { requests.push_back("server"); }
    void setMasterToClient(std::int32_t client) override { requests.push_back("client " + std::to_string(client)); }
    void setMasterToLocal() override { requests.push_back("local"); }
    void forceMasterToServer() override { requests.push_back("force server"); }
    void forceMasterToClient(std::int32_t client) override
    {
        requests.push_back("force client " + std::to_string(client));
    }
    void forceMasterToLocal() override { requests.push_back("force local"); }
    bool isReceivingState() const override { return false; }
    bool isRestoringState() const override { return false; }
    base::Master getMaster() const override { return master; }
    void setMaster(base::Master value) override { requests.push_back("master " + std::to_string(value)); }
    void flush(bool force) override { requests.push_back(force ? "flush true" : "flush false"); }
    void syncInstanceCreation(base::InstanceBase* instance) override { created.push_back(instance); }
    void syncInstanceDeletion(base::InstanceBase* instance) override { deleted.push_back(instance); }
    base::INetSyncMessage* createDeletionMessage(base::InstanceBase*) override { return nullptr; }
    qz::util::Signal0<void>& getSyncWrittenSignal() override { return syncWritten; }
    bool isNetSyncComponent() const override { return true; }
    void setSyncFrequency(float) override {}
    float getSyncFrequency() const override { return 30.0f; }
    float getEffectiveSyncFrequency() const override { return 30.0f; }
    void resetSentState() override {}
    void onPropertySyncFlagsCleared(base::InstanceBase*) override {}
    void clearPropertySyncFlags(base::InstanceBase*, const char*) override {}
    void doSyncedTypeChange(base::InstanceBase*, const base::typebase::TypeBase*,
                            const base::typebase::TypeBase*) override
    {
    }
    void setMasterOfConnectedBodies(AbstractPhysicsComponent* body, base::Master value) override
    {
        handedBodies.push_back(body);
        handedMasters.push_back(value);
    }
    void onPropertyChanged(std::int32_t) override {}

    bool local = true;
    bool weak = false;
    std::vector<AbstractPhysicsComponent*> handedBodies;
    std::vector<base::Master> handedMasters;
    base::Master master = base::MasterServer;
    std::vector<std::string> requests;
    std::vector<base::InstanceBase*> created;
    std::vector<base::InstanceBase*> deleted;
    qz::util::Signal0<void> syncWritten;
};

} // namespace qz::engine::component::test
