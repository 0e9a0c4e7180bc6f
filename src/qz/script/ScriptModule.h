#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/script/EnvPointer.h"

namespace qz::engine::base::resourcebase {
class ResourceManager;
}

namespace qz::script {

class ScriptResource;

/// The script resources of a script module, in creation order. It owns them only while it
/// deletes them at the module's shut-down; until then resources add and remove themselves.
class ScriptResourceTracker
{
public:
    /// context gives the resource manager that the resources are deleted through.
    explicit ScriptResourceTracker(qz::engine::base::EnvTable* context) : m_context(context) {}

    ScriptResourceTracker(const ScriptResourceTracker&) = delete;
    ScriptResourceTracker& operator=(const ScriptResourceTracker&) = delete;

    void track(ScriptResource* resource) { m_resources.pushBack(resource); }
    /// Removes the resource's first occurrence, keeping the order of the others.
    void untrack(ScriptResource* resource) { m_resources.remove(resource); }
    /// Deletes every tracked resource in creation order through the resource manager (its
    /// file-name entry, the object manager, the change signal) and empties the list. While it
    /// runs the deleted resources leave the list alone.
    void deleteAll();

    bool isDeleting() const { return m_deleting; }
    const qz::container::Vector<ScriptResource*>& getResources() const { return m_resources; }

private:
    qz::engine::base::EnvTable* m_context;
    bool m_deleting = false;
    qz::container::Vector<ScriptResource*> m_resources;
};

/// The scripting subsystem's module: it holds the scripting layer's editor preferences,
/// makes every ".lua" file of the resource tree a ScriptResource, keeps the list of those
/// resources and deletes them when it stops. The script compiler reads its settings here.
class ScriptModule : public qz::engine::module::AbstractModule
{
    QZ_OBJECT(ScriptModule, qz::engine::module::AbstractModule)

public:
    /// Registers the extension "lua" for "ScrR" with the environment's resource manager
    /// and enters the module as the environment's script module (when none is entered).
    explicit ScriptModule(EnvPointer* environment = nullptr);
    /// Leaves the environment; resources still tracked stay alive and no longer find it.
    ~ScriptModule() override;

    /// Deletes the tracked script resources, then stops as every module does.
    void stop() override;

    /// Appends a new script resource (called by every ScriptResource constructor).
    void trackScriptResource(ScriptResource* resource);
    /// Removes a destroyed script resource, unless the module is deleting them itself.
    void untrackScriptResource(ScriptResource* resource);
    bool isDeletingScriptResources() const { return m_tracker.isDeleting(); }
    const qz::container::Vector<ScriptResource*>& getTrackedScriptResources() const
    {
        return m_tracker.getResources();
    }

    /// Whether compiled scripts lose their debug information.
    bool getStripDebugInfo() const { return m_stripDebugInfo; }
    void setStripDebugInfo(bool strip) { m_stripDebugInfo = strip; }
    /// Kept, shown and saved; nothing else depends on it.
    bool getNoRuntimeGarbageCollection() const { return m_noRuntimeGarbageCollection; }
    void setNoRuntimeGarbageCollection(bool value) { m_noRuntimeGarbageCollection = value; }
    /// The script function "triggerAssert": does nothing.
    void triggerAssert() const {}

    /// The script module entered in the environment of table, or null.
    static ScriptModule* findInEnvironment(const qz::engine::base::EnvTable* table);

private:
    bool m_stripDebugInfo = true;
    bool m_noRuntimeGarbageCollection = false;
    ScriptResourceTracker m_tracker;
};

/// Makes ScriptModule objects ("ScrM") for the application.
using ScriptModuleFactory = qz::engine::base::objectbase::ObjectFactory<ScriptModule, EnvPointer>;

} // namespace qz::script
