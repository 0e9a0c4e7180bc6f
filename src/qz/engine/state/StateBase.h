#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/state/IState.h"
#include "qz/math/Vec3.h"
#include "qz/script/ScriptObject.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal.h"

namespace qz::script {
class LuaState;
}

namespace qz::engine::base {
class EnvHolderBase;
class InstanceBase;
class InstanceRoot;
namespace objectbase {
class ObjectClass;
}
namespace typebase {
class TypeRoot;
}
} // namespace qz::engine::base

namespace qz::engine::state {

namespace scene {
class SceneBase;
}
class AbstractCharacterSelectionManager;
class AbstractManagerInstance;
class AbstractDifficultyManager;
class AbstractSpawnManager;

/// The engine-level part of a state: its environment, type root, instance root (whose
/// direct children are the scenes and the state's manager instances) and representant,
/// the game-input switch that comes back on only after a short delay, and the signals
/// listeners follow. The state machine sets the three roots and fills in the rest.
class StateBase : public IState
{
public:
    /// Seconds between asking for game input and getting it.
    static constexpr float GAME_INPUT_DELAY = 0.2f;
    /// gameInputDelay when no switch-on is pending.
    static constexpr float NO_DELAY = -1.0f;

    explicit StateBase(qz::engine::base::EnvHolderBase* environment);
    /// Deletes none of the roots: they belong to the state machine.
    ~StateBase() override;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    /// Every scene among the instance root's direct children finishes its load, in order.
    void finishLoading() override;
    /// Counts a pending game-input switch down, then fires updateSignal.
    void update(float seconds) override;
    StateRepresentantObject* getStateRepresentant() const override { return m_representant; }
    /// True switches game input on after GAME_INPUT_DELAY seconds of updates; false
    /// switches it off now and cancels a pending switch-on.
    void setGameInputEnabled(bool enabled) override;
    void setGUIInputEnabled(bool enabled) override { m_guiInputEnabled = enabled; }
    bool getGameInputEnabled() const override { return m_gameInputEnabled; }
    bool getGUIInputEnabled() const override { return m_guiInputEnabled; }
    qz::script::ScriptClass& getScriptClass() const override;

    /// Starts the representant, then the instance root and through it the scenes and
    /// managers.
    virtual void start();
    virtual qz::script::LuaState* getLuaState() const = 0;
    virtual std::int32_t getLocalClientIndex() const { return 0; }
    /// Ends any pending switch and stores enabled, firing gameInputEnabledSignal when it
    /// changes.
    virtual void applyGameInputEnabled(bool enabled);
    virtual void signalCinematicState(bool active) { cinematicStateSignal.emit(active); }
    virtual void onCinematicEnded() {}
    virtual bool isLoadingWindowShown() const { return false; }
    virtual bool hasInitialStartPosition() const { return false; }
    virtual qz::math::VC3 getInitialStartPosition() const { return qz::math::VC3(0.0f, 0.0f, 0.0f); }

    /// The first direct child of the instance root of objectClass or a class derived from
    /// it; null when there is none. Deeper instances are not searched.
    qz::engine::base::InstanceBase* findManager(const qz::engine::base::objectbase::ObjectClass* objectClass) const;
    template <typename T>
    T* findManager() const
    {
        return static_cast<T*>(findManager(T::getStaticObjectClass()));
    }
    /// Makes a manager of objectClass from its static type under the instance root, with
    /// a GUID every peer derives alike from name, and names it. Null when the instance
    /// root already has one of the class (or of a derived one), or it cannot be made.
    AbstractManagerInstance* createManager(const qz::engine::base::objectbase::ObjectClass* objectClass,
                                           const qz::string::DynamicString& name);
    AbstractSpawnManager* getSpawnManager() const;
    AbstractDifficultyManager* findDifficultyManager() const;
    AbstractCharacterSelectionManager* findCharacterSelectionManager() const;

    /// The scene the handle names, null for anything else.
    scene::SceneBase* getSceneByUH(qz::engine::base::handle::UH uh) const;
    scene::SceneBase* getFirstScene() const;
    /// globals[name1][name2]... down to the first null name; the empty reference when a
    /// level is missing or is no table.
    qz::script::ScriptObject findLuaReference(const char* name1, const char* name2 = nullptr,
                                              const char* name3 = nullptr, const char* name4 = nullptr,
                                              const char* name5 = nullptr, const char* name6 = nullptr) const;

    qz::engine::base::EnvHolderBase* getEnvironment() const { return m_environment; }
    qz::engine::base::typebase::TypeRoot* getTypeRoot() const { return m_typeRoot; }
    void setTypeRoot(qz::engine::base::typebase::TypeRoot* root) { m_typeRoot = root; }
    qz::engine::base::InstanceRoot* getInstanceRoot() const { return m_instanceRoot; }
    void setInstanceRoot(qz::engine::base::InstanceRoot* root) { m_instanceRoot = root; }
    void setStateRepresentant(StateRepresentantObject* representant) { m_representant = representant; }
    float getGameInputDelay() const { return m_gameInputDelay; }

    qz::util::Signal<void(bool)> gameInputEnabledSignal;
    qz::util::Signal<void(bool)> cinematicStateSignal;
    qz::util::Signal<void(float)> updateSignal;
    /// Not fired by the state base.
    qz::util::Signal<void(float)> secondUpdateSignal;

private:
    qz::engine::base::EnvHolderBase* m_environment;
    qz::engine::base::typebase::TypeRoot* m_typeRoot = nullptr;
    qz::engine::base::InstanceRoot* m_instanceRoot = nullptr;
    StateRepresentantObject* m_representant = nullptr;
    float m_gameInputDelay = NO_DELAY;
    bool m_gameInputEnabled = true;
    bool m_guiInputEnabled = true;
};

} // namespace qz::engine::state
