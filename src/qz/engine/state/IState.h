#pragma once

#include <cstdint>

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base {
class InstanceManager;
namespace eventbase {
class ObjectEventQueue;
}
namespace objectbase {
class ObjectManager;
}
namespace typebase {
class TypeManager;
}
} // namespace qz::engine::base

namespace qz::engine::state {

class StateRepresentantObject;

/// What every state (the game state, the editor state) offers the rest of the engine: its
/// lifecycle, its managers and the game-input and GUI-input switches.
class IState
{
public:
    virtual ~IState() = default;

    /// Runs once a level has been loaded; nothing here.
    virtual void finishLoading() {}
    virtual bool init() { return true; }
    virtual void update(float /*seconds*/) {}
    virtual void uninit() {}
    /// Whether the application runs this state now.
    virtual bool isActiveState() const { return false; }
    virtual bool isEditorState() const { return false; }
    virtual std::int64_t getTime() const { return 0; }
    virtual StateRepresentantObject* getStateRepresentant() const { return nullptr; }
    virtual qz::engine::base::eventbase::ObjectEventQueue* getEventQueue() const { return nullptr; }
    /// The object manager the state's objects, module scenes among them, live in.
    virtual qz::engine::base::objectbase::ObjectManager* getObjectManager() const = 0;
    virtual qz::engine::base::InstanceManager* getInstanceManager() const { return nullptr; }
    virtual qz::engine::base::typebase::TypeManager* getTypeManager() const { return nullptr; }
    virtual void setGameInputEnabled(bool /*enabled*/) {}
    virtual void setGUIInputEnabled(bool /*enabled*/) {}
    virtual bool getGameInputEnabled() const { return true; }
    virtual bool getGUIInputEnabled() const { return true; }
    /// The "IState" script class.
    virtual qz::script::ScriptClass& getScriptClass() const;
};

} // namespace qz::engine::state
