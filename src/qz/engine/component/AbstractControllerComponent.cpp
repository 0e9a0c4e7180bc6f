#include "qz/engine/component/AbstractControllerComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/AbstractAnimationComponent.h"
#include "qz/engine/component/ComponentInterface.h"

#include <array>
#include <utility>

namespace qz::engine::component {

const char* const AbstractControllerComponent::EVENT_SWITCH_NAMES[NUM_EVENT_SWITCHES] = {
    "EventHit", "EventDamage", "EventDestroyed", "EventDestroyedNoBody", "EventFall", "EventLand",
    "EventPredictLanding", "EventPhysicsContactStaticAbove", "EventPhysicsContactStaticLeft",
    "EventPhysicsContactStaticRight", "EventPhysicsContactDynamicAbove", "EventPhysicsContactDynamicLeft",
    "EventPhysicsContactDynamicRight", "EventAnimOnEnter", "EventAnimOnFinished", "EventAnimOnExit",
    "EventTargetSpotted", "EventTargetSet", "EventTargetLost", "EventTargetDirectionChange",
    "EventSlipperySurface", "EventGrippingSurface", "EventStartSliding", "EventStopSliding", "EventOnBounce",
    "EventLandOnBouncy", "EventOnLedge", "EventWeaponChanged", "EventIntoWater", "EventOutOfWater", "EventFrozen",
    "EventUnFrozen", "EventStartSlowFreeze", "EventStopSlowFreeze", "EventStopUse", "EventResurrected",
};

namespace {

enum Route : std::uint8_t
{
    RouteState,
    RouteCommon,
    RouteBoth,
};

struct EventRoute
{
    std::int32_t switchIndex; ///< position among the switch properties
    const char* callName;
    Route route;
};

/// By ControllerEvent value: the enabling switch, the state-call name and where it goes.
constexpr EventRoute EVENT_ROUTES[AbstractControllerComponent::NUM_CONTROLLER_EVENTS] = {
    {0, "EventOnHit", RouteState},
    {1, "EventOnDamage", RouteBoth},
    {2, "EventOnDestroyed", RouteCommon},
    {4, "EventFall", RouteState},
    {5, "EventLand", RouteState},
    {6, "EventPredictLanding", RouteState},
    {7, "EventPhysicsContactStaticAbove", RouteState},
    {8, "EventPhysicsContactStaticLeft", RouteState},
    {9, "EventPhysicsContactStaticRight", RouteState},
    {10, "EventPhysicsContactDynamicAbove", RouteState},
    {11, "EventPhysicsContactDynamicLeft", RouteState},
    {12, "EventPhysicsContactDynamicRight", RouteState},
    {13, "EventAnimOnEnter", RouteState},
    {14, "EventAnimOnFinished", RouteState},
    {15, "EventAnimOnExit", RouteState},
    {16, "EventTargetSpotted", RouteState},
    {17, "EventTargetSet", RouteState},
    {18, "EventTargetLost", RouteBoth},
    {19, "EventTargetDirectionChange", RouteState},
    {20, "EventSlipperySurface", RouteState},
    {21, "EventGrippingSurface", RouteState},
    {22, "EventStartSliding", RouteState},
    {23, "EventStopSliding", RouteState},
    {24, "EventOnBounce", RouteBoth},
    {25, "EventLandOnBouncy", RouteBoth},
    {26, "EventOnLedge", RouteState},
    {27, "EventWeaponChanged", RouteCommon},
    {28, "EventIntoWater", RouteBoth},
    {29, "EventOutOfWater", RouteState},
    {3, "EventOnDestroyedNoBody", RouteCommon},
    {30, "EventOnFrozen", RouteCommon},
    {31, "EventOnUnFrozen", RouteState},
    {32, "EventStartSlowFreeze", RouteCommon},
    {33, "EventStopSlowFreeze", RouteCommon},
    {34, "EventStopUse", RouteState},
    {35, "EventResurrected", RouteBoth},
};

/// The interned call names, made on first use.
const qz::string::DynamicString& callName(std::int32_t event)
{
    static const auto names = [] {
        std::array<qz::string::DynamicString, AbstractControllerComponent::NUM_CONTROLLER_EVENTS> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = qz::string::DynamicString(EVENT_ROUTES[i].callName);
        return made;
    }();
    return names[static_cast<std::size_t>(event)];
}

template <std::int32_t... Index>
void registerSwitches(base::objectbase::ClassRegistrar<AbstractControllerComponent>& r,
                      std::integer_sequence<std::int32_t, Index...>)
{
    (r.property(AbstractControllerComponent::EVENT_SWITCH_NAMES[Index],
                &AbstractControllerComponent::getEventSwitchAt<Index>,
                &AbstractControllerComponent::setEventSwitchAt<Index>, false),
     ...);
}

} // namespace

QZ_COMPONENT_INTERFACE(AbstractControllerComponent, "ACoC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_Implementation")
{
    registerSwitches(r, std::make_integer_sequence<std::int32_t, AbstractControllerComponent::NUM_EVENT_SWITCHES>());
    r.function("isControllerEnabled", &AbstractControllerComponent::isControllerEnabled);
    r.function("isControllerActive", &AbstractControllerComponent::isControllerActive);
    r.function("isControlledByAI", &AbstractControllerComponent::isControlledByAI);
    r.function("isControlledByPlayer", &AbstractControllerComponent::isControlledByPlayer);
}

AbstractControllerComponent::AbstractControllerComponent(base::EnvHolderBase* environment) : ComponentBase(environment)
{
    AbstractControllerComponent::onSiblingAttached(nullptr);
    m_guardWord = GUARD_WORD;
}

AbstractControllerComponent::AbstractControllerComponent(base::EnvTable* environment) : ComponentBase(environment)
{
    AbstractControllerComponent::onSiblingAttached(nullptr);
    m_guardWord = GUARD_WORD;
}

void AbstractControllerComponent::sendControllerEvent(ControllerEvent event)
{
    if (!isControllerEnabled())
        return;
    if (event < 0 || event >= NUM_CONTROLLER_EVENTS)
        return;
    const EventRoute& route = EVENT_ROUTES[event];
    if (!m_eventSwitches[route.switchIndex])
        return;
    const qz::string::DynamicString& name = callName(event);
    if (route.route != RouteCommon)
        doStateCall(name);
    if (route.route != RouteState)
        doCommonStateCall(name);
}

bool AbstractControllerComponent::getEventSwitch(std::int32_t index) const
{
    return index >= 0 && index < NUM_EVENT_SWITCHES && m_eventSwitches[index];
}

void AbstractControllerComponent::onSiblingAttached(ComponentBase* sibling)
{
    ComponentBase::onSiblingAttached(sibling);
    if (sibling == nullptr || !sibling->isOfClass(AbstractAnimationComponent::getStaticObjectClass()))
        return;
    auto* animation = static_cast<AbstractAnimationComponent*>(sibling);
    addDependencyConnection(animation, animation->animationEventSignal.connect(
                                           [this](const qz::string::DynamicString& name) { onAnimationStateCall(name); }));
}

void AbstractControllerComponent::onAnimationStateCall(const qz::string::DynamicString& name)
{
    doCommonStateCall(name);
    doStateCall(name);
}

bool AbstractControllerComponent::checkGuardWord(bool write)
{
    return m_guardWord == GUARD_WORD && ComponentBase::checkGuardWord(write);
}

void AbstractControllerComponent::writeSwitch(const char* name, std::int32_t& cachedIndex, bool on)
{
    if (cachedIndex < 0)
        cachedIndex = getStaticObjectClass()->findPropertyIndexByName(name);
    if (base::ObjectProperty* property = getProperty(cachedIndex))
        property->setBool(this, on);
}

#define QZ_CONTROLLER_SWITCH_SETTER(Name)                                                                              \
    void AbstractControllerComponent::set##Name(bool on)                                                                 \
    {                                                                                                                    \
        static std::int32_t index = -1;                                                                                  \
        writeSwitch(#Name, index, on);                                                                                   \
    }
QZ_CONTROLLER_SWITCH_SETTER(EventFall)
QZ_CONTROLLER_SWITCH_SETTER(EventLand)
QZ_CONTROLLER_SWITCH_SETTER(EventPredictLanding)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactStaticAbove)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactStaticLeft)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactStaticRight)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactDynamicAbove)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactDynamicLeft)
QZ_CONTROLLER_SWITCH_SETTER(EventPhysicsContactDynamicRight)
#undef QZ_CONTROLLER_SWITCH_SETTER

} // namespace qz::engine::component
