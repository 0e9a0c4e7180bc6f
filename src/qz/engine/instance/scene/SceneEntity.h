#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::component {
class AbstractCameraCalculateComponent;
} // namespace qz::engine::component

namespace qz::engine::instance::scene {

/// An entity the camera code finds by name and asks its camera-calculate component.
class SceneEntity : public Entity
{
    QZ_OBJECT(SceneEntity, Entity)

public:
    explicit SceneEntity(base::EnvHolderBase* environment = nullptr);
    explicit SceneEntity(base::EnvTable* environment);

    bool addComponent(base::ComponentBase* component) override;
    component::AbstractCameraCalculateComponent* getCameraCalculateComponent() const { return m_cameraCalculateComponent; }

private:
    void construct();

    component::AbstractCameraCalculateComponent* m_cameraCalculateComponent = nullptr;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::scene
