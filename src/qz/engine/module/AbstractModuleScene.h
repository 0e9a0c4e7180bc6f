#pragma once

#include "qz/engine/module/AbstractModuleTreeObject.h"
#include "qz/math/Vec3.h"

#include <cstdint>

namespace qz::engine::state::scene {
class IScene;
}

namespace qz::engine::module {

/// A module's part of one scene: made by the module's createNewScene when the scene is
/// built, a child of its module, and driven by the scene and its state (start and stop,
/// the update phases, pausing, moves and resizes).
class AbstractModuleScene : public AbstractModuleTreeObject
{
    QZ_OBJECT(AbstractModuleScene, AbstractModuleTreeObject)

public:
    /// Follows size changes of a started scene through onSizeChanged.
    static constexpr std::int32_t LIVE_CHANGE_SIZE = 0x1;
    /// Follows position changes of a started scene through onPositionChanged.
    static constexpr std::int32_t LIVE_CHANGE_POSITION = 0x2;

    explicit AbstractModuleScene(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Leaves the scene it belongs to, then the module tree.
    ~AbstractModuleScene() override;

    /// Called every time the scene's paused property is set; empty here.
    virtual void setPaused(bool paused);
    /// LIVE_CHANGE_* bits; 0 here: a started scene stops and restarts the module scene.
    virtual std::int32_t getLiveChangeFlags() const;
    virtual void onSizeChanged(qz::math::VC3 size);
    virtual void onPositionChanged(qz::math::VC3 position);
    virtual void setScenePosition(const qz::math::VC3& position);
    virtual const qz::math::VC3& getScenePosition() const;
    virtual void setSceneSize(const qz::math::VC3& size);
    virtual const qz::math::VC3& getSceneSize() const;

    /// Moves the module scene to scene, dropping it from the list of the scene it
    /// belonged to first. Null leaves every scene.
    void setScene(qz::engine::state::scene::IScene* scene);
    qz::engine::state::scene::IScene* getScene() const { return m_scene; }

private:
    qz::math::VC3 m_scenePosition{0.0f, 0.0f, 0.0f};
    qz::math::VC3 m_sceneSize{0.0f, 0.0f, 0.0f};
    qz::engine::state::scene::IScene* m_scene = nullptr;
};

} // namespace qz::engine::module
