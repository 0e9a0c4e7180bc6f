#pragma once

#include <cstdint>

namespace qz::engine::base::objectbase {
struct ClassFunction;
struct FunctionInfo;
} // namespace qz::engine::base::objectbase

namespace qz::engine::base::streambase {
class ObjectOutputStream;
}

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::eventbase {

struct CallOptions;
class ObjectEvent;
class ObjectEventListener;

/// Sees every delivery and every call of an event queue first and may forward it to peers;
/// online the network synchroniser, offline the dummy syncer that lets everything through.
class IObjectEventSyncer
{
public:
    virtual ~IObjectEventSyncer() = default;

    /// Whether to deliver the event locally.
    virtual bool syncEvent(std::int32_t sendMode, treebase::IObjectTreeNode* node, const ObjectEventListener* listener,
                           ObjectEvent* event) = 0;
    /// The stream the call's arguments are copied into for forwarding.
    virtual streambase::ObjectOutputStream* beginSyncCall(const CallOptions& options, treebase::IObjectTreeNode* node,
                                                          const objectbase::ClassFunction* function) = 0;
    /// Forwards the call; whether to also call it locally.
    virtual bool syncFunctionCall(const CallOptions& options, treebase::IObjectTreeNode* node,
                                  const objectbase::ClassFunction* function,
                                  streambase::ObjectOutputStream* stream) = 0;
    /// Describes a call made on this peer.
    virtual const objectbase::FunctionInfo* getLocalFunctionInfo() = 0;
};

} // namespace qz::engine::base::eventbase
