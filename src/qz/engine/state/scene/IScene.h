#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/module/AbstractModuleScene.h"

namespace qz::engine::state::scene {

/// A loaded level inside a state: an instance whose children are the level's entities and
/// which keeps, in the order they came, the module scenes the modules made for it. The
/// modules own their module scenes; a listed module scene's scene link names this scene.
/// Its instances sync through the instance part's net syncer (the do-nothing one unless set).
class IScene : public qz::engine::base::InstanceBase
{
    QZ_OBJECT(IScene, qz::engine::base::InstanceBase)

public:
    explicit IScene(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Lets go of its module scenes without deleting them.
    ~IScene() override;

    /// Runs when a level load has finished; nothing here.
    virtual void finishLoading() {}
    virtual void update(float /*seconds*/) {}
    /// Takes moduleScene from the scene it was in (this one too: it moves to the end) and
    /// appends it.
    virtual bool addModuleScene(qz::engine::module::AbstractModuleScene* moduleScene);
    /// False when it is not listed; else unlists it, keeping the others' order, and clears
    /// its scene link.
    virtual bool removeModuleScene(qz::engine::module::AbstractModuleScene* moduleScene);
    virtual std::int32_t getNumModuleScenes() const { return static_cast<std::int32_t>(m_moduleScenes.size()); }
    virtual qz::engine::module::AbstractModuleScene* getModuleScene(std::uint32_t index) const;
    /// The first module scene of the class with the id, or of a class derived from it.
    virtual qz::engine::module::AbstractModuleScene* findModuleSceneByClassId(std::uint32_t classId) const;

protected:
    const qz::container::Vector<qz::engine::module::AbstractModuleScene*>& getModuleScenes() const
    {
        return m_moduleScenes;
    }

private:
    qz::container::Vector<qz::engine::module::AbstractModuleScene*> m_moduleScenes;
};

} // namespace qz::engine::state::scene
