#pragma once

#include "qz/engine/base/ComponentBase.h"

#include <cstdint>

namespace qz::engine::component {

/// The state a path driver keeps on each object it moves: whether it moves, which way and
/// the node it is at or heading from (-1: not on the path).
class AbstractInPathComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractInPathComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    virtual bool isEnabled() const = 0;
    virtual bool isGoingToEnd() const = 0;
    virtual std::int32_t getInNode() const = 0;
    virtual void setEnabledImpl(bool enabled) = 0;
    virtual void setGoingToEndImpl(bool goingToEnd) = 0;
    virtual void setInNodeImpl(std::int32_t node) = 0;

    // Through the properties, so the owner hears of the change.
    void setEnabled(bool enabled);
    void setGoingToEnd(bool goingToEnd);
    void setInNode(std::int32_t node);
};

} // namespace qz::engine::component
