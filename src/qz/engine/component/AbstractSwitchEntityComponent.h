#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::component {

/// The interface of the switch entity, which replaces itself when its animation event
/// arrives.
class AbstractSwitchEntityComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractSwitchEntityComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// An animation event of the given (interned) name arrived.
    virtual void onAnimationEvent(const qz::string::DynamicString& name) = 0;
};

} // namespace qz::engine::component
