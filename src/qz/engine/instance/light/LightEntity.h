#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::component {
class AbstractAmbientLightComponent;
} // namespace qz::engine::component

namespace qz::engine::instance::light {

/// The entity that carries a light: a light component (class id 'ALiC', the light
/// component interface) or an ambient light component, both optional. Each light kind's
/// static type brings the matching light component.
class LightEntity : public Entity
{
    QZ_OBJECT(LightEntity, Entity)

public:
    explicit LightEntity(base::EnvHolderBase* environment = nullptr);
    explicit LightEntity(base::EnvTable* environment);

    bool addComponent(base::ComponentBase* component) override;
    /// The light component, else the ambient one, else null.
    base::ComponentBase* getLightComponent() const;
    component::AbstractAmbientLightComponent* getAmbientLightComponent() const { return m_ambientLightComponent; }

private:
    void construct();

    base::ComponentBase* m_lightComponent = nullptr;
    component::AbstractAmbientLightComponent* m_ambientLightComponent = nullptr;
    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::light
