#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::script {
class LuaState;
class ScriptClass;
} // namespace qz::script

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::objectbase {
class ObjectClass;
class ObjectManager;
} // namespace qz::engine::base::objectbase

namespace qz::engine::state {
class IState;
}

namespace qz::engine::module {

class AbstractModule;
class AbstractModuleTreeObject;
class ModuleRoot;

/// Finds module tree objects (modules and module scenes) by handle, GUID or name across the
/// application's object manager and those of the live states, and modules by class. The
/// Lua global "moduleTreeManager".
class ModuleTreeManager
{
public:
    /// objectManager is the application's; not owned.
    explicit ModuleTreeManager(qz::engine::base::objectbase::ObjectManager* objectManager);
    ~ModuleTreeManager();

    ModuleTreeManager(const ModuleTreeManager&) = delete;
    ModuleTreeManager& operator=(const ModuleTreeManager&) = delete;

    /// Registers the Lua class and sets the global "moduleTreeManager" to this manager.
    void bindToLua(qz::script::LuaState* luaState);

    // Each looks in the application's object manager, then the given state's (may be
    // null), then the registered states' in the order added; the first object found ends
    // the search and counts only when it is a module tree object.
    AbstractModuleTreeObject* getModuleTreeObjectByUH(qz::engine::base::handle::UH uh,
                                                      qz::engine::state::IState* state) const;
    AbstractModuleTreeObject* findModuleTreeObjectByGUID(const qz::engine::base::GUID& guid,
                                                         qz::engine::state::IState* state) const;
    AbstractModuleTreeObject* findModuleTreeObjectByName(const qz::string::DynamicString& name,
                                                         qz::engine::state::IState* state) const;

    /// The first module of the root whose class is objectClass or derives from it.
    AbstractModule* findModuleByClass(const qz::engine::base::objectbase::ObjectClass* objectClass) const;

    ModuleRoot* getModuleTreeObjectRoot() const { return m_root; }
    void setModuleTreeObjectRoot(ModuleRoot* root) { m_root = root; }
    qz::engine::base::objectbase::ObjectManager* getObjectManager() const { return m_objectManager; }

    /// Appends the state; duplicates are not checked.
    void addState(qz::engine::state::IState* state);
    /// Removes its first occurrence; whether it was there.
    bool removeState(qz::engine::state::IState* state);

    static qz::script::ScriptClass& getScriptClass();

private:
    template <typename Find>
    AbstractModuleTreeObject* search(qz::engine::state::IState* state, Find&& find) const;

    qz::engine::base::objectbase::ObjectManager* m_objectManager;
    qz::script::LuaState* m_luaState = nullptr;
    ModuleRoot* m_root = nullptr;
    qz::container::Vector<qz::engine::state::IState*> m_states;
};

} // namespace qz::engine::module
