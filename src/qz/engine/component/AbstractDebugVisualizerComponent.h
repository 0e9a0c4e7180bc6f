#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the editor's debug visualizers of components.
class AbstractDebugVisualizerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractDebugVisualizerComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// The "Visible" value: whether the visualizer is shown now.
    virtual bool isVisible() const = 0;
};

} // namespace qz::engine::component
