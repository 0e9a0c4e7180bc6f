#include "qz/engine/base/eventbase/EventDispatcher.h"

#include "qz/engine/base/eventbase/DummyGameplayObjectEvent.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/lang/SingletonsHolder.h"

namespace qz::engine::base::eventbase {

EventDispatcher::DummyObjectEventListener::DummyObjectEventListener()
    : ObjectEventListener(-1, "EventDispatcherDummyListener", "")
{
}

ObjectEvent* EventDispatcher::DummyObjectEventListener::createEvent() const
{
    return new DummyGameplayObjectEvent;
}

void EventDispatcher::DummyObjectEventListener::handleEvent(treebase::IObjectTreeNode*, ObjectEvent*) const
{
}

EventDispatcher::EventDispatcher(const char* name) : m_listener(getDummyObjectEventListener()), m_name(name)
{
}

EventDispatcher::EventDispatcher(const qz::string::DynamicString& name)
    : m_listener(getDummyObjectEventListener()), m_name(name)
{
}

EventDispatcher::~EventDispatcher() = default;

ObjectEventListener* EventDispatcher::getDummyObjectEventListener()
{
    static DummyObjectEventListener* instance = [] {
        auto* listener = new DummyObjectEventListener;
        if (qz::lang::SingletonsHolder* holder = qz::lang::SingletonsHolderImpl::getInstance())
            holder->addSingleton(new qz::lang::SingletonPointerHolder<DummyObjectEventListener>(listener));
        return listener;
    }();
    return instance;
}

bool EventDispatcher::resolveListener(const treebase::IObjectTreeNode* node)
{
    if (node == nullptr)
        return m_listener->getIndex() != -1;
    ObjectEventListener* dummy = getDummyObjectEventListener();
    if (m_listener != dummy && m_listener->getIndex() < node->getNumEventListeners())
    {
        ObjectEventListener* atIndex = node->getEventListener(m_listener->getIndex());
        if (atIndex != nullptr && atIndex->getName() == m_name)
        {
            m_listener = atIndex;
            return m_listener->getIndex() != -1;
        }
    }
    ObjectEventListener* found = node->findEventListenerByName(m_name);
    m_listener = found != nullptr ? found : dummy;
    return m_listener->getIndex() != -1;
}

void EventDispatcher::resetListener()
{
    m_listener = getDummyObjectEventListener();
}

bool EventDispatcher::sendEventWithMode(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                                        std::int32_t sendMode, std::int32_t delayMs)
{
    if (node == nullptr || !resolveListener(node))
    {
        delete event;
        return false;
    }
    return queue.addEventToQueue(sendMode, delayMs, node->getUnifiedHandle(), m_listener->getIndex(), event);
}

bool EventDispatcher::sendEvent(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                                std::int32_t delayMs)
{
    return sendEventWithMode(queue, node, event, ObjectEventQueue::SEND_LOCAL, delayMs);
}

bool EventDispatcher::sendEventWithMode(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                                        std::int32_t sendMode)
{
    return sendEventWithMode(queue, node, event, sendMode, 0);
}

bool EventDispatcher::sendEventToAll(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event)
{
    return sendEventWithMode(queue, node, event, ObjectEventQueue::SEND_TO_ALL, 0);
}

bool EventDispatcher::sendEventToMaster(ObjectEventQueue& queue, treebase::IObjectTreeNode* node, ObjectEvent* event,
                                        std::int32_t delayMs)
{
    return sendEventWithMode(queue, node, event, ObjectEventQueue::SEND_TO_MASTER, delayMs);
}

} // namespace qz::engine::base::eventbase
