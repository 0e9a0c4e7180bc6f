#include "qz/engine/base/ChangeInstanceType.h"

#include "qz/container/Vector.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceCreator.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base {

namespace {

using HandleList = qz::container::Vector<handle::UH>;

bool listComponentTypes(const typebase::TypeBase* type, HandleList& out)
{
    const std::int32_t count = type->getNumComponentTypes();
    out.reserve(static_cast<std::uint32_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (!out.pushBack(type->getComponentType(i)))
            return false;
    }
    return true;
}

/// Leaves in each list the handles the other does not match, one match per occurrence.
void removeShared(HandleList& oldTypes, HandleList& newTypes)
{
    for (std::uint32_t i = 0; i < oldTypes.size();)
    {
        handle::UH* match = newTypes.find(oldTypes[i]);
        if (match == newTypes.end())
        {
            ++i;
            continue;
        }
        *match = newTypes.back();
        newTypes.popBack();
        oldTypes[i] = oldTypes.back();
        oldTypes.popBack();
    }
}

ComponentBase* findComponentOfType(InstanceBase* instance, handle::UH type)
{
    for (std::int32_t i = 0; i < instance->getNumComponents(); ++i)
    {
        ComponentBase* component = instance->getComponent(i);
        if (component->getTypeUH() == type)
            return component;
    }
    return nullptr;
}

void raiseComponentFlags(ComponentBase* component, std::uint32_t flags)
{
    component->setComponentFlags(component->getComponentFlags() | flags);
}

} // namespace

bool removeComponentOfType(InstanceManager* instanceManager, InstanceBase* instance, handle::UH type)
{
    ComponentBase* component = findComponentOfType(instance, type);
    if (component == nullptr)
        return false;
    raiseComponentFlags(component, ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE);
    instanceManager->deleteInstanceInstantlyWithoutSync(component);
    return true;
}

ComponentBase* createComponentOfType(InstanceManager* instanceManager, InstanceBase* instance, handle::UH type)
{
    InstanceCreator<ComponentBase> creator(instanceManager, instance, type);
    if (!creator.isValid())
        return nullptr;
    // The caller starts it, and its markings stay as the type made them.
    creator.finalized = true;
    return creator.getObject();
}

void changeInstanceType(objectbase::ObjectManager* objectManager, InstanceManager* instanceManager,
                        InstanceBase* instance, typebase::TypeBase* oldType, typebase::TypeBase* newType,
                        IChangeTypeListener* listener, bool skipCreation)
{
    (void)objectManager;
    if (instanceManager == nullptr || instance == nullptr || oldType == nullptr || newType == nullptr ||
        instance->getTypeUH() != oldType->getUnifiedHandle())
        return;
    HandleList oldOnly;
    HandleList newOnly;
    // A list that cannot be made changes nothing.
    if (!listComponentTypes(oldType, oldOnly) || !listComponentTypes(newType, newOnly))
        return;
    removeShared(oldOnly, newOnly);

    instance->setStateFlags(instance->getStateFlags() | InstanceBase::STATE_TYPE_CHANGING);
    for (handle::UH type : oldOnly)
    {
        if (ComponentBase* component = findComponentOfType(instance, type))
            raiseComponentFlags(component, ComponentBase::COMPONENT_NOT_IN_NEW_TYPE);
    }
    for (handle::UH type : oldOnly)
    {
        ComponentBase* component = findComponentOfType(instance, type);
        if (component == nullptr)
            continue;
        if (listener != nullptr)
            listener->onComponentRemoved(component);
        removeComponentOfType(instanceManager, instance, type);
    }
    if (listener == nullptr)
        return;
    listener->onComponentsRemoved();
    if (skipCreation)
        return;

    // Held by handle: starting one component may delete another.
    HandleList created;
    created.reserve(newOnly.size());
    for (handle::UH type : newOnly)
    {
        ComponentBase* component = createComponentOfType(instanceManager, instance, type);
        if (component == nullptr)
            continue;
        raiseComponentFlags(component, ComponentBase::COMPONENT_FROM_TYPE);
        listener->onComponentCreated(component);
        created.pushBack(component->getUnifiedHandle());
    }
    listener->onComponentsCreated();
    for (handle::UH uh : created)
    {
        InstanceBase* component = instanceManager->getInstanceByUH(uh);
        if (component != nullptr && (component->getStateFlags() & InstanceBase::STATE_STARTED) == 0)
            component->start();
    }
    instance->setTypeUH(newType->getUnifiedHandle());
    instance->completeTypeChange();
}

} // namespace qz::engine::base
