#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of property-animation nodes. The property-animation module suspends a node
/// while it connects the node's output properties.
class AbstractPropertyAnimationComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPropertyAnimationComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    void suspend() override { m_suspended = true; }
    void resume() override { m_suspended = false; }
    bool isSuspended() const { return m_suspended; }

private:
    bool m_suspended = false;
};

} // namespace qz::engine::component
