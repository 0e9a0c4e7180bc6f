#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::effect {

/// An entity that plays an effect; what attaches effects to objects follows its start.
class EffectEntity : public Entity
{
    QZ_OBJECT(EffectEntity, Entity)

public:
    using Entity::Entity;

    /// Entity's start; startedSignal is emitted only when it succeeds.
    bool start() override;

    qz::util::Signal<void()> startedSignal;
};

} // namespace qz::engine::instance::effect
