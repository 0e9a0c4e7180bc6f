#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base {

namespace objectbase {
class ObjectManager;
}
namespace typebase {
class TypeBase;
}

class ComponentBase;
class InstanceBase;
class InstanceManager;

/// Hears what a type change removes and creates.
class IChangeTypeListener
{
public:
    virtual ~IChangeTypeListener() = default;
    /// Just before the component is deleted.
    virtual void onComponentRemoved(InstanceBase* component) = 0;
    virtual void onComponentsRemoved() = 0;
    /// Right after the component was made, before it starts.
    virtual void onComponentCreated(InstanceBase* component) = 0;
    /// After all creations, before the new components start.
    virtual void onComponentsCreated() = 0;
};

/// Switches a live instance from oldType to newType, touching only the components whose
/// types differ: those only the old type lists are deleted (with their required
/// dependents), those only the new type lists are made and started, shared ones keep their
/// state. Without a listener, or with skipCreation, only the removal runs: the instance
/// keeps the old type and stays marked as changing type for the caller to finish.
/// Nothing happens when the instance's type is not oldType.
void changeInstanceType(objectbase::ObjectManager* objectManager, InstanceManager* instanceManager,
                        InstanceBase* instance, typebase::TypeBase* oldType, typebase::TypeBase* newType,
                        IChangeTypeListener* listener, bool skipCreation);

/// Deletes at once the first component of the instance made from the type; false when
/// there is none.
bool removeComponentOfType(InstanceManager* instanceManager, InstanceBase* instance, handle::UH type);

/// A component of the type made for the instance and not started; null when none could be.
ComponentBase* createComponentOfType(InstanceManager* instanceManager, InstanceBase* instance, handle::UH type);

} // namespace qz::engine::base
