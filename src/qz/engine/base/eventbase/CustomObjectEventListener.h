#pragma once

#include "qz/engine/base/eventbase/ObjectEventListener.h"

namespace qz::engine::base::eventbase {

/// A listener whose events are default-constructed objects of Event.
template <typename Event>
class CustomObjectEventListenerBase : public ObjectEventListener
{
public:
    using ObjectEventListener::ObjectEventListener;

    ObjectEvent* createEvent() const override { return new Event; }
};

/// A listener that hands events of Event to a member function of Class.
template <typename Class, typename Event>
class CustomObjectEventListener : public CustomObjectEventListenerBase<Event>
{
public:
    using Handler = void (Class::*)(Event* event);

    CustomObjectEventListener(std::int32_t index, const char* name, const char* flagText, Handler handler)
        : CustomObjectEventListenerBase<Event>(index, name, flagText), m_handler(handler)
    {
    }

    /// Only the listener's classes reach it, as listeners are found in the target's own
    /// table; an event of another class (a sender that used the name for another event)
    /// is not handed on, as the handler would read it as the wrong type.
    void handleEvent(treebase::IObjectTreeNode* node, ObjectEvent* event) const override
    {
        auto* typed = dynamic_cast<Event*>(event);
        if (node == nullptr || typed == nullptr)
            return;
        (static_cast<Class*>(node)->*m_handler)(typed);
    }

    Handler getHandler() const { return m_handler; }

private:
    Handler m_handler;
};

} // namespace qz::engine::base::eventbase
