#include "qz/engine/gui/WidgetPointer.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/gui/NullWidget.h"
#include "qz/engine/gui/Widget.h"
#include "qz/util/BindImplBase.h"

#include <utility>

namespace qz::engine::gui {

namespace {

bool s_guiReleased = false;

} // namespace

WidgetPointer::WidgetPointer(Widget* widget, qz::engine::base::objectbase::ObjectManager* objectManager, bool owned)
    : m_owned(owned)
{
    if (objectManager != nullptr)
        m_objectManager = objectManager->getLink();
    reset(widget);
}

qz::engine::base::objectbase::ObjectManager* WidgetPointer::getObjectManager() const
{
    return m_objectManager != nullptr ? m_objectManager->manager : nullptr;
}

WidgetPointer::~WidgetPointer()
{
    reset(nullptr);
    m_destroyedConnection.reset();
}

void WidgetPointer::reset(Widget* widget)
{
    if (widget == m_widget)
        return;
    if (widget != nullptr && widget->isBeingDestroyed())
        widget = nullptr;
    Widget* old = m_widget;
    // A widget whose destructor has begun is being deleted already.
    const bool deleteOld = old != nullptr && (m_owned || m_placeholder) && !old->isBeingDestroyed() &&
                           !s_guiReleased && getObjectManager() != nullptr;

    // The new widget is held and watched before the old one goes: deleting the old one may
    // destroy the new one too, and the handle then hears of it.
    m_destroyedConnection.reset();
    m_placeholder = false;
    m_widget = widget;
    if (widget != nullptr)
        m_destroyedConnection = widget->signalDestroyed.connect([this] { onWidgetDestroyed(); });
    if (deleteOld)
        getObjectManager()->deleteObject(old);
}

Widget* WidgetPointer::getSafe()
{
    qz::engine::base::objectbase::ObjectManager* manager = getObjectManager();
    if (m_widget != nullptr || manager == nullptr)
        return m_widget;
    qz::engine::base::objectbase::IObject* object =
            manager->createObject(NullWidget::getStaticObjectClass()->getClassId());
    auto* placeholder = dynamic_cast<Widget*>(object);
    if (placeholder == nullptr)
    {
        // Whatever the manager made under that id, it is no widget to stand in for one.
        if (object != nullptr)
            manager->deleteObject(object);
        return nullptr;
    }
    reset(placeholder);
    m_placeholder = m_widget == placeholder;
    return m_widget;
}

void WidgetPointer::onWidgetDestroyed()
{
    m_widget = nullptr;
    m_placeholder = false;
    // This runs inside the connection's own call: the connection is taken out of the member
    // first and goes when this function returns, after the last use of the handle.
    qz::lang::SharedPointer<qz::util::BindImplBase> connection(std::move(m_destroyedConnection));
}

void WidgetPointer::setGUIReleased(bool released)
{
    s_guiReleased = released;
}

bool WidgetPointer::isGUIReleased()
{
    return s_guiReleased;
}

} // namespace qz::engine::gui
