#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/time/Time.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

/// The base of components that own a running game time: the time with its signal, an
/// on/off switch and a connection priority. A subclass steps its time through
/// setTimeInternally and hears of everybody else's sets through onTimeSetExternally.
class AbstractTimerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractTimerComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    qz::time::Time getTime() const { return m_time; }
    bool isEnabled() const { return m_enabled; }
    std::int32_t getConnectionPriority() const { return m_connectionPriority; }

    // Through the reflected properties, so that the change is reported as an edit is.
    void setTime(const qz::time::Time& time);
    void setEnabled(bool enabled);
    void setConnectionPriority(std::int32_t priority);
    /// The subclass's own step: nothing for the current time, else setTime without
    /// onTimeSetExternally.
    void setTimeInternally(const qz::time::Time& time);

    // The property setters themselves.
    void storeTime(const qz::time::Time& time);
    void storeEnabled(bool enabled);
    void storeConnectionPriority(std::int32_t priority) { m_connectionPriority = priority; }

    qz::util::Signal<void(qz::time::Time)> timeChanged;

protected:
    /// After Enabled changed while the component is started.
    virtual void onEnabledChanged() {}
    /// After Time was set by anybody but the timer's own stepping.
    virtual void onTimeSetExternally() {}

private:
    qz::time::Time m_time;
    bool m_enabled = true;
    std::int32_t m_connectionPriority = 0;
    /// Raised by setTimeInternally for the one store it makes.
    bool m_internalTimeSet = false;
};

} // namespace qz::engine::component
