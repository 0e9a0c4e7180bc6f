#pragma once

#include "qz/engine/base/eventbase/IObjectEventSyncer.h"

namespace qz::engine::base::eventbase {

/// The syncer of queues that have no network: delivers and calls everything locally.
class DummySyncer : public IObjectEventSyncer
{
public:
    /// The one shared instance.
    static DummySyncer& getInstance();

    DummySyncer();
    ~DummySyncer() override;

    DummySyncer(const DummySyncer&) = delete;
    DummySyncer& operator=(const DummySyncer&) = delete;

    bool syncEvent(std::int32_t sendMode, treebase::IObjectTreeNode* node, const ObjectEventListener* listener,
                   ObjectEvent* event) override;
    /// The scratch stream, emptied: nothing reads what is copied into it.
    streambase::ObjectOutputStream* beginSyncCall(const CallOptions& options, treebase::IObjectTreeNode* node,
                                                  const objectbase::ClassFunction* function) override;
    bool syncFunctionCall(const CallOptions& options, treebase::IObjectTreeNode* node,
                          const objectbase::ClassFunction* function, streambase::ObjectOutputStream* stream) override;
    /// Peer -1, flag false, no stream, value 0.
    const objectbase::FunctionInfo* getLocalFunctionInfo() override;

private:
    streambase::ObjectOutputStream* m_scratch;
};

} // namespace qz::engine::base::eventbase
