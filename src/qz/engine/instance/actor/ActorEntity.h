#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::component {
class AbstractTargetComponent;
} // namespace qz::engine::component

namespace qz::engine::instance::actor {

/// A character or creature: an entity that can carry a target component.
class ActorEntity : public Entity
{
    QZ_OBJECT(ActorEntity, Entity)

public:
    explicit ActorEntity(base::EnvHolderBase* environment = nullptr);
    explicit ActorEntity(base::EnvTable* environment);

    bool addComponent(base::ComponentBase* component) override;
    component::AbstractTargetComponent* getTargetComponent() const { return m_targetComponent; }

private:
    void construct();

    component::AbstractTargetComponent* m_targetComponent = nullptr;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::actor
