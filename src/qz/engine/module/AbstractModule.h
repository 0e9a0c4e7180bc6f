#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/module/AbstractModuleTreeObject.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <string>

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::module {

class AbstractModuleScene;

/// The base of every module: an engine subsystem that lives for the whole run, a child of
/// the module root. The root starts the modules, tells them once all have started, updates
/// them every frame and stops them at shut-down. A module that serves scenes keeps one
/// module scene per scene, made and deleted here and listed among its children.
class AbstractModule : public AbstractModuleTreeObject
{
    QZ_OBJECT(AbstractModule, AbstractModuleTreeObject)

public:
    explicit AbstractModule(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~AbstractModule() override;

    /// Runs the tree node's initialisation, then stores every editable property's default
    /// (all but "Guid" and NoEdit ones) through its setter, so each setter runs once.
    void initialize() override;

    /// A module scene that leaves the children (moved to another parent, or destroyed
    /// without deleteScene) leaves the scene list too, so the list never names a scene
    /// that is gone.
    bool removeChild(qz::engine::base::treebase::IObjectTreeNode* child) override;

    /// Empty here; called on every started module once all modules have started.
    virtual void onModulesStarted();
    /// False here; the rendering module answers true once its window was closed.
    virtual bool isQuitRequested() const;
    /// 0 here; modules that serve scenes answer 1.
    virtual std::int32_t getModuleCode() const;
    /// A new module scene of getSceneClassId's class, named sceneName, with the module's
    /// update priority, registered after any earlier one of the same name and added as a
    /// child. Null when the manager cannot make the class.
    virtual AbstractModuleScene* createNewScene(qz::engine::base::objectbase::ObjectManager* manager,
                                                const qz::string::DynamicString& sceneName);
    /// Unregisters, detaches and deletes a scene made by createNewScene; anything else
    /// changes nothing.
    virtual void deleteScene(qz::engine::base::objectbase::ObjectManager* manager, AbstractModuleScene* scene);
    /// The first registered scene of that interned name; null for the empty name.
    virtual AbstractModuleScene* findExistingSceneByName(const qz::string::DynamicString& sceneName) const;
    virtual std::uint32_t getNumScenes() const;
    /// Null at or past getNumScenes.
    virtual AbstractModuleScene* getScene(std::uint32_t index) const;
    /// One "setOption(module, "Property", value)" line, CR LF ended, for every property
    /// without NoSave that shares a bit with mask (any, with mask 0), then an empty line;
    /// nothing at all when no property was written.
    virtual void writeOptions(std::string& out, std::uint32_t mask) const;
    /// The class id of the module's scene class; 0 for a module without scenes.
    virtual std::uint32_t getSceneClassId() const;

    /// The module's name in options files and as a Lua global: its class name with the
    /// first character lower-cased.
    std::string getOptionsName() const;

private:
    struct SceneEntry
    {
        qz::string::DynamicString sceneName;
        AbstractModuleScene* scene = nullptr;
    };
    qz::container::Vector<SceneEntry> m_scenes;
};

} // namespace qz::engine::module
