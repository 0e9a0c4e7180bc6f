#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::component {
class AbstractModelComponent;
} // namespace qz::engine::component

namespace qz::engine::instance::helper {

/// An editing or gameplay helper; it keeps its model component in a member of its own.
class HelperEntity : public Entity
{
    QZ_OBJECT(HelperEntity, Entity)

public:
    explicit HelperEntity(base::EnvHolderBase* environment = nullptr);
    explicit HelperEntity(base::EnvTable* environment);

    bool addComponent(base::ComponentBase* component) override;
    component::AbstractModelComponent* getModelComponent() const { return m_helperModelComponent; }

private:
    void construct();

    component::AbstractModelComponent* m_helperModelComponent = nullptr;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::helper
