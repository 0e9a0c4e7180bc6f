#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the component that carries the sound engine's listener.
class AbstractAudioListenerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAudioListenerComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Marks the listener active and moves the sound engine's listener to the component's
    /// current position and orientation at once.
    virtual void updateListener() = 0;
};

} // namespace qz::engine::component
