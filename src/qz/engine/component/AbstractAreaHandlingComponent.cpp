#include "qz/engine/component/AbstractAreaHandlingComponent.h"

#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"

namespace qz::engine::component {

namespace {

/// The one area among node's components, those of the activation group passed
/// over; null with tooMany set when there are two or more.
AbstractAreaComponent* findSingleArea(const base::InstanceBase& node, bool& tooMany)
{
    const qz::area::AreaGroup activation = qz::area::getAreaGroupByName("AreaGroupActivation");
    AbstractAreaComponent* found = nullptr;
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < node.getNumComponents(); ++i)
    {
        base::ComponentBase* component = node.getComponent(i);
        if (component == nullptr || !component->isOfClass(AbstractAreaComponent::getStaticObjectClass()))
            continue;
        auto* area = static_cast<AbstractAreaComponent*>(component);
        if (area->getGroup() == activation)
            continue;
        ++count;
        found = area;
    }
    tooMany = count > 1;
    return tooMany ? nullptr : found;
}

} // namespace

qz::script::ScriptClass& AreaHandledEvent::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "AreaHandledEvent", nullptr, nullptr);
    return scriptClass;
}

AbstractAreaHandlingComponent::AbstractAreaHandlingComponent() = default;

AbstractAreaHandlingComponent::~AbstractAreaHandlingComponent()
{
    m_enterConnection.reset();
    m_exitConnection.reset();
}

bool AbstractAreaHandlingComponent::checkGuardWord(bool write)
{
    if (write)
        m_guardWord = GUARD_WORD;
    return m_guardWord == GUARD_WORD;
}

bool AbstractAreaHandlingComponent::start()
{
    if (!ComponentBase::start())
        return false;
    if (m_handledArea != nullptr)
        return false;
    AbstractAreaComponent* area = nullptr;
    if (m_customAreaUH != UH())
    {
        base::InstanceManager* manager = getInstanceManager();
        base::InstanceBase* named = manager != nullptr ? manager->getInstanceByUH(m_customAreaUH) : nullptr;
        if (named == nullptr || !named->isOfClass(AbstractAreaComponent::getStaticObjectClass()))
            return false;
        area = static_cast<AbstractAreaComponent*>(named);
    }
    else
    {
        bool tooMany = false;
        area = findSingleArea(*this, tooMany);
        if (tooMany)
            return false;
        if (area == nullptr && getOwner() != nullptr)
        {
            area = findSingleArea(*getOwner(), tooMany);
            if (tooMany)
                return false;
        }
        if (area == nullptr)
            return false;
    }
    m_handledArea = area;
    m_enterConnection = area->enterSignal.connect([this](const AreaEvent& event) { handleEnter(event); });
    m_exitConnection = area->exitSignal.connect([this](const AreaEvent& event) { handleExit(event); });
    return true;
}

void AbstractAreaHandlingComponent::handleEnter(const AreaEvent& event)
{
    m_currentEvents.pushBack(event);
    if (m_enabled)
        onAreaEnter(event);
}

void AbstractAreaHandlingComponent::handleExit(const AreaEvent& event)
{
    m_currentEvents.remove(event);
    if (m_enabled)
        onAreaExit(event);
}

void AbstractAreaHandlingComponent::setEnabledImpl(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // A copy: a handler may start or end overlaps while the replay runs.
    const qz::container::Vector<AreaEvent> events = m_currentEvents;
    for (std::uint32_t i = 0; i < events.size(); ++i)
    {
        if (enabled)
            onAreaEnter(events[i]);
        else
            onAreaExit(events[i]);
    }
}

void AbstractAreaHandlingComponent::setEnabled(bool enabled)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Enabled", cache, enabled);
}

void AbstractAreaHandlingComponent::setCustomAreaUH(UH handle)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "CustomAreaUH", cache, handle);
}

QZ_COMPONENT_INTERFACE(AbstractAreaHandlingComponent, "ArHC",
                       "Remove_AllowMultipleInstances|EditorAbstract|"
                       "EditorHint_Icon_AreaComponent")
{
    using C = AbstractAreaHandlingComponent;
    if (lua_State* L = r.getLuaState())
        AreaHandledEvent::getScriptClass().registerToLua(L);
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true);
    r.property("CustomAreaUH", &C::getCustomAreaUH, &C::storeCustomAreaUH, C::UH(),
               "ExcludeFromType|EditorHint_Type_Instance");
    r.signal("collectedNotifierSignal", &C::collectedNotifierSignal);
    r.signal("uncollectedNotifierSignal", &C::uncollectedNotifierSignal);
}

} // namespace qz::engine::component
