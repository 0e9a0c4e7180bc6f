#include "qz/engine/base/InstanceCreator.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

namespace qz::engine::base {

namespace {

bool isLive(const InstanceBase* parent)
{
    return (parent->getStateFlags() & (InstanceBase::STATE_STARTED | InstanceBase::STATE_STARTING)) != 0;
}

} // namespace

void InstanceCreatorBase::init(InstanceManager* manager, InstanceBase* parent, handle::UH type, bool asRoot)
{
    objectbase::ObjectClass* target = getTargetClass();
    if (manager == nullptr || target == nullptr)
        return;
    const bool component = target->isOfClass(ComponentBase::getStaticObjectClass());
    if (!component && !target->isOfClass(InstanceBase::getStaticObjectClass()))
        return;
    if (!component && asRoot)
        parent = manager->getContextInstanceRoot();
    // A null parent (or owner) is refused rather than read.
    if (parent == nullptr)
        return;
    constexpr std::uint32_t alive =
        InstanceBase::STATE_STARTED | InstanceBase::STATE_STARTING | InstanceBase::STATE_STOPPING;
    if ((parent->getStateFlags() & alive) == 0)
        parent->start();
    if (!isLive(parent))
    {
        valid = false;
        return;
    }
    InstanceBase* made = component ? manager->createNewComponent(parent, type) : manager->createNewInstance(parent, type);
    if (made == nullptr || !made->isOfClass(target))
        return;
    object = made;
    noStart = !isLive(parent);
    if (!component)
        made->getNetSyncer()->prepareInstanceCreation();
    valid = true;
}

bool InstanceCreatorBase::finalize()
{
    if (!valid || finalized)
        return finalized;
    if (object == nullptr || (object->getStateFlags() & InstanceBase::STATE_STARTED) != 0)
        return finalized;
    if (!keepFlags)
    {
        if (syncedCreation)
        {
            object->setFlags(object->getFlags() | objectbase::CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY);
        }
        else
        {
            object->setFlags(object->getFlags() | objectbase::CLASS_FLAG_NO_SAVE);
            object->setNetSyncMode(NetSyncModeNotSupported);
        }
    }
    if (syncedCreation)
        object->getNetSyncer()->syncInstanceCreation(object);
    if (!noStart)
        object->start();
    finalized = true;
    return true;
}

} // namespace qz::engine::base
