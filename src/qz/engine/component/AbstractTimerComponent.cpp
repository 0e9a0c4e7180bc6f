#include "qz/engine/component/AbstractTimerComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::component {

namespace {

std::int32_t timeIndex = -1;
std::int32_t enabledIndex = -1;
std::int32_t priorityIndex = -1;

} // namespace

QZ_COMPONENT_INTERFACE(AbstractTimerComponent, "ATiC", "EditorAbstract|EditorHint_Icon_Implementation")
{
    r.property("Time", &AbstractTimerComponent::getTime, &AbstractTimerComponent::storeTime, qz::time::Time(),
               "NoNetSync|EditorHint_Out");
    r.property("Enabled", &AbstractTimerComponent::isEnabled, &AbstractTimerComponent::storeEnabled, true, "");
    r.property("ConnectionPriority", &AbstractTimerComponent::getConnectionPriority,
               &AbstractTimerComponent::storeConnectionPriority, std::int32_t(0), "");
}

void AbstractTimerComponent::setTime(const qz::time::Time& time)
{
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "Time", timeIndex))
        property->setTime(this, time);
}

void AbstractTimerComponent::setEnabled(bool enabled)
{
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "Enabled", enabledIndex))
        property->setBool(this, enabled);
}

void AbstractTimerComponent::setConnectionPriority(std::int32_t priority)
{
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "ConnectionPriority", priorityIndex))
        property->setInt(this, priority);
}

void AbstractTimerComponent::setTimeInternally(const qz::time::Time& time)
{
    if (time == m_time)
        return;
    m_internalTimeSet = true;
    setTime(time);
    m_internalTimeSet = false;
}

void AbstractTimerComponent::storeTime(const qz::time::Time& time)
{
    m_time = time;
    if (m_internalTimeSet)
        m_internalTimeSet = false;
    else
        onTimeSetExternally();
    timeChanged.emit(m_time);
}

void AbstractTimerComponent::storeEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if ((getStateFlags() & STATE_STARTED) != 0)
        onEnabledChanged();
}

} // namespace qz::engine::component
