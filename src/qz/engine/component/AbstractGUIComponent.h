#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that put an instance's user interface on screen.
class AbstractGUIComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractGUIComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
