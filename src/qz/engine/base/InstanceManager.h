#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/string/DynamicString.h"

#include <memory>
#include <string>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base {

namespace objectbase {
class ObjectManager;
}

class ComponentBase;
class GUIDGenerator;
class IContextNetSyncer;
class InstanceBase;
class InstanceRoot;

/// The registry through which a context (a state or a scene) creates instances and
/// components from types, finds them by handle, name and GUID, and deletes them, at once or
/// queued until its owner drains the queues. It owns no instance: they belong to the object
/// tree and the context's object manager. Main thread only.
class InstanceManager
{
public:
    /// A queued deletion; the GUID guards against a handle whose slot was given to another
    /// object meanwhile.
    struct PendingDelete
    {
        handle::UH handle;
        GUID guid;
    };

    InstanceManager(InstanceManager* parentManager, objectbase::ObjectManager* objectManager,
                    GUIDGenerator* guidGenerator, InstanceBase* rootInstance);
    /// Drops the queued deletions without carrying them out; what scripts hold of the
    /// manager reads as gone from now on.
    ~InstanceManager();
    InstanceManager(const InstanceManager&) = delete;
    InstanceManager& operator=(const InstanceManager&) = delete;

    // Making objects.
    /// The object the type makes (a component for owner when one is given): no GUID, no
    /// parent, no start. Null for a handle that names no real type.
    InstanceBase* createNewInstanceOrComponent(InstanceBase* owner, handle::UH type);
    /// Made, registered and attached to parent (a component's final owner in its place).
    InstanceBase* createNewInstance(InstanceBase* parent, handle::UH type);
    /// Made for owner and registered; null for anything that is not a component.
    ComponentBase* createNewComponent(InstanceBase* owner, handle::UH type);
    /// Gives the object and its components, recursively, GUIDs where they have none.
    void registerInstance(InstanceBase* object);
    /// A GUID derived from the object's handle; stores nothing.
    GUID createGUID(InstanceBase* object);

    // Look-ups.
    InstanceBase* getInstanceByUH(handle::UH uh) const;
    bool doesInstanceExist(handle::UH uh) const { return getInstanceByUH(uh) != nullptr; }
    InstanceBase* findInstanceByName(const qz::string::DynamicString& name) const;
    InstanceBase* findInstanceByGUID(const GUID& guid) const;
    /// Whether the instance is mastered on this peer (offline, everything is).
    bool hasLocalMaster(handle::UH uh) const;
    InstanceBase* getContextInstanceRoot() const { return m_rootInstance; }
    InstanceRoot* getTopmostInstanceRoot() const;
    objectbase::ObjectManager* getObjectManager() const { return m_objectManager; }
    InstanceManager* getParentManager() const { return m_parentManager; }
    GUIDGenerator* getGUIDGenerator() const { return m_guidGenerator; }

    void setNetSyncer(IContextNetSyncer* netSyncer) { m_netSyncer = netSyncer; }
    IContextNetSyncer* getNetSyncer() const { return m_netSyncer; }

    // Deletion.
    void deleteInstance(handle::UH uh);
    void deleteInstanceWithoutSync(handle::UH uh);
    void deleteInstanceInstantly(InstanceBase* object);
    void deleteInstanceInstantlyWithoutSync(InstanceBase* object);
    void processQueuedDeletes();
    std::uint32_t getNumPendingDeletes() const { return m_pendingDeletes.size() + m_pendingDeletesWithoutSync.size(); }

    /// The last diagnostic text composed (never logged).
    const std::string& getLastWarning() const { return m_lastWarning; }

    /// The script name look-up's one-time warning: composed when a global or state
    /// manager finds nothing, the first time in the process only. True when it was composed.
    bool composeNameLookupWarning(const qz::string::DynamicString& name);

    /// The script class "InstanceManager" (global). Scripts hold a reference that Lua owns
    /// and that reads as no manager once the manager is gone; the manager is never Lua's.
    static qz::script::ScriptClass& getScriptClass();
    /// Pushes a script reference to manager (nil for null).
    static void pushToLua(lua_State* L, InstanceManager* manager);
    /// The manager a script value refers to: null for anything else, a read-only value
    /// unless constOk, and a manager that is gone.
    static InstanceManager* fromLua(lua_State* L, int index, bool constOk);
    /// Registers the class in L unless it is there and sets the global name to manager.
    static void registerToLua(InstanceManager* manager, lua_State* L, const char* globalName);

private:
    void queueDelete(qz::container::Vector<PendingDelete>& queue, handle::UH uh);
    /// Deletes the siblings that require component, or releases their pointers to it.
    void runDependencyCascade(ComponentBase* component);

    qz::container::Vector<PendingDelete> m_pendingDeletes;
    qz::container::Vector<PendingDelete> m_pendingDeletesWithoutSync;
    InstanceManager* m_parentManager;
    objectbase::ObjectManager* m_objectManager;
    GUIDGenerator* m_guidGenerator;
    InstanceBase* m_rootInstance;
    IContextNetSyncer* m_netSyncer = nullptr;
    std::string m_lastWarning;
    std::shared_ptr<InstanceManager*> m_self = std::make_shared<InstanceManager*>(this);
};

} // namespace qz::engine::base
