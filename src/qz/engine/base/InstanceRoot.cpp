#include "qz/engine/base/InstanceRoot.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/eventbase/CallOptions.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/util/SerializableArgument.h"

#include <cstring>

namespace qz::engine::base {

namespace {

/// The peer a call's sender names when it is the server.
constexpr std::int32_t SERVER_PEER = 0;
/// The sender of a call made on this peer.
constexpr std::int32_t LOCAL_CALL = -1;

void readVector(streambase::ObjectInputStream& in, qz::math::Vec3<float>& out)
{
    out.x = in.readFloat();
    out.y = in.readFloat();
    out.z = in.readFloat();
}

void writeVector(streambase::ObjectOutputStream& out, const qz::math::Vec3<float>& value)
{
    out.writeFloat(value.x);
    out.writeFloat(value.y);
    out.writeFloat(value.z);
}

/// Visits the node and everything below it (children and components), with a list.
template <typename Visit>
void forSubtree(InstanceBase* root, Visit visit)
{
    qz::container::Vector<InstanceBase*> pending;
    pending.pushBack(root);
    while (!pending.empty())
    {
        InstanceBase* node = pending.back();
        pending.popBack();
        visit(node);
        for (std::int32_t i = node->getNumComponents() - 1; i >= 0; --i)
            pending.pushBack(node->getComponent(i));
        for (std::int32_t i = node->getNumChildren() - 1; i >= 0; --i)
            pending.pushBack(node->getChild(i));
    }
}

} // namespace

CustomCommand resolveCustomCommand(const char* command, const char* params, bool (*isTrophy)(const char* name))
{
    if (command == nullptr || params == nullptr)
        return CustomCommand::None;
    if (std::strcmp(command, "play") == 0)
    {
        if (std::strcmp(params, "intro") == 0)
            return CustomCommand::PlayIntro;
        if (std::strcmp(params, "dlc_intro") == 0)
            return CustomCommand::PlayDlcIntro;
        return CustomCommand::None;
    }
    if (std::strcmp(command, "unlockTrophy") == 0 && params[0] != '\0' && isTrophy != nullptr && isTrophy(params))
        return CustomCommand::UnlockTrophy;
    return CustomCommand::None;
}

InstanceRoot::InstanceRoot(EnvHolderBase* environment) : InstanceBase(environment) {}

bool InstanceRoot::read(streambase::ObjectInputStream& in, bool skipValues)
{
    readBounds(in);
    return InstanceBase::read(in, skipValues);
}

void InstanceRoot::write(streambase::ObjectOutputStream& out)
{
    writeBounds(out);
    InstanceBase::write(out);
}

void InstanceRoot::readBounds(streambase::ObjectInputStream& in)
{
    m_boundsMin = {0.0f, 0.0f, 0.0f};
    m_boundsMax = {0.0f, 0.0f, 0.0f};
    const std::int32_t version = in.getVersion();
    if (in.getNamingMode() != BOUNDS_MODE || (version != 0 && version < FIRST_VERSION_WITH_BOUNDS))
        return;
    readVector(in, m_boundsMin);
    readVector(in, m_boundsMax);
}

void InstanceRoot::writeBounds(streambase::ObjectOutputStream& out) const
{
    if (out.getNamingMode() != BOUNDS_MODE)
        return;
    writeVector(out, m_boundsMin);
    writeVector(out, m_boundsMax);
}

bool InstanceRoot::shouldWriteProperty(const streambase::ObjectOutputStream&, const ObjectProperty&) const
{
    return false;
}

void InstanceRoot::syncCustomCommand(const qz::string::TemporaryHeapString& command,
                                     const qz::string::TemporaryHeapString& params, const objectbase::FunctionInfo&)
{
    eventbase::ObjectEventQueue* queue = getObjectEventQueue();
    const objectbase::ClassFunction* function = getSyncCustomCommandFunction();
    if (queue == nullptr || function == nullptr)
    {
        // Without an event queue nothing reaches other peers: the call runs here only.
        receiveCustomCommand(command, params, objectbase::FunctionInfo());
        return;
    }
    streambase::ObjectOutputStream* arguments = queue->beginFunctionCall();
    if (arguments == nullptr)
        return;
    qz::util::SerializableArgument<qz::string::TemporaryHeapString>::write(*arguments, command);
    qz::util::SerializableArgument<qz::string::TemporaryHeapString>::write(*arguments, params);
    eventbase::CallOptions options;
    options.delay = 0;
    options.peerMask = CUSTOM_COMMAND_PEERS;
    queue->sendFunctionCall(options, this, function);
}

void InstanceRoot::receiveCustomCommand(const qz::string::TemporaryHeapString& command,
                                        const qz::string::TemporaryHeapString& params,
                                        const objectbase::FunctionInfo& info)
{
    // Only the server, or this peer itself, may start cinematics or unlock trophies.
    if (info.sender != LOCAL_CALL && info.sender != SERVER_PEER)
        return;
    customCommandSignal.emit(command, params, info);
}

const objectbase::ClassFunction* InstanceRoot::getSyncCustomCommandFunction()
{
    static const objectbase::ClassFunction* const function =
        getStaticObjectClass()->findFunctionByName(qz::string::DynamicString("syncCustomCommand"));
    return function;
}

void InstanceRoot::markIgnoreWriteExcept(filter::IObjectFilter* filter)
{
    forSubtree(this, [filter](InstanceBase* node) {
        const bool allowed = filter != nullptr && filter->doesFilterAllow(node);
        const std::uint32_t flags = node->getFlags();
        node->setFlags(allowed ? flags & ~objectbase::CLASS_FLAG_IGNORE_WRITE
                               : flags | objectbase::CLASS_FLAG_IGNORE_WRITE);
    });
}

void InstanceRoot::clearIgnoreWrite()
{
    forSubtree(this, [](InstanceBase* node) { node->setFlags(node->getFlags() & ~objectbase::CLASS_FLAG_IGNORE_WRITE); });
}

InstanceRoot* InstanceRoot::cast(objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<InstanceRoot*>(object);
}

QZ_REFLECT(InstanceRoot, "Root", 2, "engine.base", "")
{
    r.callable("syncCustomCommand", &InstanceRoot::receiveCustomCommand,
               "(const string::TemporaryHeapString &command, const string::TemporaryHeapString &params , const "
               "engine::base::objectbase::FunctionInfo &funcInfo = engine::base::objectbase::FunctionInfo())");
}

QZ_FACTORY(InstanceRoot, EnvPointer, "qz::engine::base::EnvPointer", 2);

QZ_STATIC_TYPE(InstanceRoot);

} // namespace qz::engine::base
