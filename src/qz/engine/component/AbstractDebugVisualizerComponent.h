#pragma once

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::component {

/// The interface of the editor's debug visualizers of components.
class AbstractDebugVisualizerComponent : public qz::engine::base::InstanceBase
{
    QZ_OBJECT(AbstractDebugVisualizerComponent, qz::engine::base::InstanceBase)

public:
    using InstanceBase::InstanceBase;

    /// The "Visible" value: whether the visualizer is shown now.
    virtual bool isVisible() const = 0;
};

} // namespace qz::engine::component
