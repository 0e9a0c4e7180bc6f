#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of an instance's physics body. Only what the editor's filters ask of a
/// body is here.
class AbstractPhysicsComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPhysicsComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Whether the body is simulated (its actor type is dynamic); static and kinematic
    /// bodies answer false.
    virtual bool isDynamic() const = 0;
};

} // namespace qz::engine::component
