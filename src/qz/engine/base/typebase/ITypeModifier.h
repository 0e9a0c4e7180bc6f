#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base {
class ComponentBase;
class InstanceBase;
} // namespace qz::engine::base

namespace qz::engine::base::typebase {

class TypeBase;

/// Lets the owner of a type environment take part in making objects from types.
class ITypeModifier
{
public:
    virtual ~ITypeModifier() = default;

    /// After the object exists and before its components are made; componentTypes holds
    /// the component type handles that will be made and may be changed.
    virtual void modify(TypeBase* type, InstanceBase* object, qz::container::Vector<handle::UH>& componentTypes) = 0;
    /// After an instance was made without an owner.
    virtual void onInstanceCreated(InstanceBase* object) = 0;
    /// After a component was made for an owner.
    virtual void onComponentCreated(ComponentBase* component) = 0;
};

} // namespace qz::engine::base::typebase
