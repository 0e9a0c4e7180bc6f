#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/util/Signal.h"

namespace qz::engine::component {

/// The interface of camera components.
class AbstractCameraComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractCameraComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Emitted each time the camera has applied itself to the renderer's camera.
    qz::util::Signal<void()> appliedSignal;
};

} // namespace qz::engine::component
