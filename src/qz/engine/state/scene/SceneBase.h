#pragma once

#include "qz/engine/state/scene/IScene.h"
#include "qz/engine/state/scene/PauseSignalListEntry.h"
#include "qz/engine/state/scene/RaycastQuery.h"
#include "qz/time/Time.h"
#include "qz/util/Signal.h"

namespace qz::engine::base {
class InstanceManager;
namespace eventbase {
class ObjectEventQueue;
}
namespace objectbase {
class ObjectManager;
}
} // namespace qz::engine::base

namespace qz::engine::state::scene {

/// The engine's part of a level: the "IsPaused", "Position" and "Size" properties passed
/// on to its module scenes, pausing with single steps, the pause listeners, the per-update
/// signal and the ray queries. The game scene derives from it, makes its instance manager,
/// object manager and event queue (which this part then owns) and implements the rest.
class SceneBase : public IScene
{
    QZ_OBJECT(SceneBase, IScene)

public:
    /// The largest client index the client-time queries take.
    static constexpr std::int32_t MAX_CLIENT_INDEX = 15;

    explicit SceneBase(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Empties and deletes the event queue, then the object manager, then the instance
    /// manager; the pause listeners are not deleted.
    ~SceneBase() override;

    /// Runs the instance manager's queued deletes, then tells every module scene.
    void finishLoading() override;
    /// Fires updateSignal, then moves a single step on: a requested step unpauses the
    /// scene for one update, and the update after it pauses it again.
    void update(float seconds) override;
    /// Marks the scene started, starts its module scenes, then its instances; true.
    bool start() override;
    /// Stops its instances, deletes its children at once, then stops its module scenes.
    void stop() override;

    /// Told when "IsPaused" changes (the game scene passes the pause to its clocks).
    virtual void onPauseChanged() = 0;
    virtual void setPosition(const qz::math::VC3& position);
    virtual const qz::math::VC3& getPosition() const { return m_position; }
    virtual void setSize(const qz::math::VC3& size);
    virtual const qz::math::VC3& getSize() const { return m_size; }
    /// The nearest blocking hit between from and to.
    virtual bool raycastClosest(const qz::math::VC3& from, const qz::math::VC3& to, float maxDistance,
                                RaycastHit& hit, std::uint32_t filters) = 0;
    /// Fills query.hits from the rendering, physics and collision queries its masks select.
    virtual bool raycastAll(RaycastQuery& query) = 0;
    /// The handle of the type manager's dummy entity holder static type ('DuEH'); the
    /// null handle when it has none.
    virtual qz::engine::base::handle::UH
    getDummyEntityHolderTypeUH(qz::engine::base::typebase::TypeManager* typeManager) const;
    virtual qz::time::Time getServerTime() const = 0;
    /// index 0 .. MAX_CLIENT_INDEX.
    virtual qz::time::Time getClientTime(std::int32_t index) const = 0;
    virtual void setTimeFactor(float factor) = 0;
    virtual float getTimeFactor() const = 0;

    bool getIsPaused() const { return m_isPaused; }
    /// The "IsPaused" setter: a change calls onPauseChanged and the pause listeners; the
    /// event queue and every module scene are told in any case.
    void setIsPaused(bool paused);
    /// On a paused scene: the next update lets one update run unpaused.
    void doSingleStep();
    void startModuleScenes();
    void stopModuleScenes();
    /// Counted: an entry added twice stays until it is removed twice.
    void addPauseListener(PauseSignalListEntry* entry);
    void removePauseListener(PauseSignalListEntry* entry);
    std::uint32_t getNumPauseListeners() const { return m_pauseListeners.size(); }
    PauseSignalListEntry* getPauseListener(std::uint32_t index) const { return m_pauseListeners[index]; }

    bool isStarted() const { return m_started; }
    bool isUpdateSuspended() const { return m_updateSuspended; }
    void setUpdateSuspended(bool suspended) { m_updateSuspended = suspended; }

    qz::engine::base::InstanceManager* getSceneInstanceManager() const { return m_instanceManager; }
    qz::engine::base::objectbase::ObjectManager* getSceneObjectManager() const { return m_objectManager; }
    qz::engine::base::eventbase::ObjectEventQueue* getEventQueue() const { return m_eventQueue; }

    qz::util::Signal<void(float)> updateSignal;

protected:
    /// The game scene hands over what it made; the scene owns and deletes them.
    void setSceneInstanceManager(qz::engine::base::InstanceManager* manager) { m_instanceManager = manager; }
    void setSceneObjectManager(qz::engine::base::objectbase::ObjectManager* manager) { m_objectManager = manager; }
    void setEventQueue(qz::engine::base::eventbase::ObjectEventQueue* queue) { m_eventQueue = queue; }

private:
    /// The copy of the listener list one pause pass walks; an entry that leaves the list
    /// meanwhile is cleared here, so the pass never calls it.
    struct PausePass
    {
        qz::container::Vector<PauseSignalListEntry*> entries;
        PausePass* outer;
    };

    void setIsPausedProperty(bool paused);

    bool m_started = false;
    bool m_moduleScenesStarted = false;
    bool m_isPaused = false;
    qz::math::VC3 m_position{0.0f, 0.0f, 0.0f};
    qz::math::VC3 m_size{0.0f, 0.0f, 0.0f};
    qz::container::Vector<PauseSignalListEntry*> m_pauseListeners;
    PausePass* m_pausePass = nullptr;
    qz::engine::base::InstanceManager* m_instanceManager = nullptr;
    qz::engine::base::objectbase::ObjectManager* m_objectManager = nullptr;
    qz::engine::base::eventbase::ObjectEventQueue* m_eventQueue = nullptr;
    bool m_updateSuspended = false;
    bool m_stepRequested = false;
    bool m_repausePending = false;
};

} // namespace qz::engine::state::scene
