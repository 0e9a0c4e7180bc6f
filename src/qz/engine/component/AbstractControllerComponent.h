#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of the component that controls a character: it turns what happens to the
/// character into state calls on the character's state machines. 36 switches (one bool
/// property per event) choose which events get through; animation event names of an
/// animation sibling are forwarded as state calls.
class AbstractControllerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractControllerComponent, qz::engine::base::ComponentBase)

public:
    enum ControllerType : std::int32_t
    {
        ControllerTypeInvalid = 0,
        ControllerTypePlayer = 1,
        ControllerTypeAI = 2,
    };

    enum ControllerEvent : std::int32_t
    {
        ControllerEventOnHit,
        ControllerEventOnDamage,
        ControllerEventOnDestroyed,
        ControllerEventFall,
        ControllerEventLand,
        ControllerEventPredictLanding,
        ControllerEventPhysicsContactStaticAbove,
        ControllerEventPhysicsContactStaticLeft,
        ControllerEventPhysicsContactStaticRight,
        ControllerEventPhysicsContactDynamicAbove,
        ControllerEventPhysicsContactDynamicLeft,
        ControllerEventPhysicsContactDynamicRight,
        ControllerEventAnimOnEnter,
        ControllerEventAnimOnFinished,
        ControllerEventAnimOnExit,
        ControllerEventTargetSpotted,
        ControllerEventTargetSet,
        ControllerEventTargetLost,
        ControllerEventTargetDirectionChange,
        ControllerEventSlipperySurface,
        ControllerEventGrippingSurface,
        ControllerEventStartSliding,
        ControllerEventStopSliding,
        ControllerEventOnBounce,
        ControllerEventLandOnBouncy,
        ControllerEventOnLedge,
        ControllerEventWeaponChanged,
        ControllerEventIntoWater,
        ControllerEventOutOfWater,
        ControllerEventOnDestroyedNoBody,
        ControllerEventOnFrozen,
        ControllerEventOnUnFrozen,
        ControllerEventStartSlowedFreeze,
        ControllerEventStopSlowedFreeze,
        ControllerEventStopUse,
        ControllerEventResurrected,
        NUM_CONTROLLER_EVENTS
    };

    static constexpr std::uint32_t GUARD_WORD = 0xFBCD3333u;

    explicit AbstractControllerComponent(qz::engine::base::EnvHolderBase* environment = nullptr);
    explicit AbstractControllerComponent(qz::engine::base::EnvTable* environment);

    virtual bool shouldValidateStateCalls() = 0;
    virtual void doCommonStateCall(const qz::string::DynamicString& name) = 0;
    virtual void doStateCall(const qz::string::DynamicString& name) = 0;
    /// sendControllerEvent does nothing while this is false.
    virtual bool isControllerEnabled() = 0;
    /// Whether the controller currently drives the character.
    virtual bool isControllerActive() = 0;
    virtual bool isPlayerControlled() = 0;
    virtual void resetInputStates() {}

    /// Turns event into its state call when the controller is enabled and the event's switch
    /// is on; any other value, a disabled controller or a switched-off event is a silent no-op.
    void sendControllerEvent(ControllerEvent event);

    ControllerType getControllerType() const { return m_controllerType; }
    bool isControlledByAI() const { return m_controllerType == ControllerTypeAI; }
    bool isControlledByPlayer() const { return m_controllerType == ControllerTypePlayer; }

    // Written through the reflected properties, so the owner sees a property change.
    void setEventFall(bool on);
    void setEventLand(bool on);
    void setEventPredictLanding(bool on);
    void setEventPhysicsContactStaticAbove(bool on);
    void setEventPhysicsContactStaticLeft(bool on);
    void setEventPhysicsContactStaticRight(bool on);
    void setEventPhysicsContactDynamicAbove(bool on);
    void setEventPhysicsContactDynamicLeft(bool on);
    void setEventPhysicsContactDynamicRight(bool on);

    /// Binds the animation events of an animation sibling; implementing classes call this
    /// first from their own override.
    void onSiblingAttached(ComponentBase* sibling) override;
    bool checkGuardWord(bool write) override;

    /// The switch at position index of the property order; false out of range.
    bool getEventSwitch(std::int32_t index) const;
    template <std::int32_t Index>
    bool getEventSwitchAt() const
    {
        return m_eventSwitches[Index];
    }
    template <std::int32_t Index>
    void setEventSwitchAt(bool on)
    {
        m_eventSwitches[Index] = on;
    }

    /// The switch properties' names in their registration order.
    static constexpr std::int32_t NUM_EVENT_SWITCHES = 36;
    static const char* const EVENT_SWITCH_NAMES[NUM_EVENT_SWITCHES];

protected:
    ControllerType m_controllerType = ControllerTypeInvalid;

private:
    void onAnimationStateCall(const qz::string::DynamicString& name);
    void writeSwitch(const char* name, std::int32_t& cachedIndex, bool on);

    std::uint32_t m_guardWord = 0;
    bool m_eventSwitches[NUM_EVENT_SWITCHES] = {};
};

} // namespace qz::engine::component
