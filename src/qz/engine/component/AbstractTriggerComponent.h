#pragma once

#include "qz/engine/base/ComponentBase.h"

#include <cstdint>

namespace qz::engine::component {

/// Everything that can be triggered and untriggered. A fan-out trigger tells each target
/// the interval that caused it (0 and 0 without one) just before triggering it.
class AbstractTriggerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractTriggerComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Nothing here; targets that map intervals to values override it.
    virtual void setIntervalIndex(std::int32_t index, std::int32_t count);
    /// True when the call took effect, false when the component refused it.
    virtual bool trigger() = 0;
    virtual bool untrigger() = 0;
};

} // namespace qz::engine::component
