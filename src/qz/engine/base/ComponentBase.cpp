#include "qz/engine/base/ComponentBase.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"
#include "qz/engine/base/typebase/StaticType.h"

extern "C" {
#include <lua.h>
}

namespace qz::engine::base {

namespace {

std::int32_t editorMetaStringPropertyIndex()
{
    static const std::int32_t index = ComponentBase::getStaticObjectClass()->findPropertyIndexByName("EditorMetaString");
    return index;
}

/// The component a Lua value names, or null for anything else.
ComponentBase* componentAt(lua_State* L, int index)
{
    return ComponentBase::cast(treebase::AbstractEditableObjectTreeNode::toNode(L, index, true));
}

int pushOwnerToLua(lua_State* L, InstanceBase* (ComponentBase::*which)() const)
{
    if (lua_gettop(L) != 1)
        return qz::script::raiseArgumentCountError(L, 1, lua_gettop(L));
    ComponentBase* component = componentAt(L, 1);
    InstanceBase* owner = component != nullptr ? (component->*which)() : nullptr;
    treebase::AbstractEditableObjectTreeNode::pushNode(L, owner);
    return 1;
}

} // namespace

ComponentBase::ComponentBase(EnvHolderBase* environment) : InstanceBase(environment) {}

ComponentBase::ComponentBase(EnvTable* environment) : InstanceBase(environment) {}

ComponentBase::~ComponentBase()
{
    if (m_owner != nullptr)
        m_owner->removeComponent(this);
    m_owner = nullptr;
    m_finalOwner = nullptr;
}

bool ComponentBase::addChild(treebase::IObjectTreeNode*)
{
    return false;
}

qz::string::TemporaryHeapString ComponentBase::getDescription() const
{
    qz::string::TemporaryHeapString text = InstanceBase::getDescription();
    if (m_owner != nullptr)
    {
        text.appendText(" (owner ");
        text.appendString(m_owner->getDescription());
        text.appendChar(')');
    }
    return text;
}

bool ComponentBase::start()
{
    return InstanceBase::start();
}

void ComponentBase::stop()
{
    InstanceBase::stop();
}

// A component's own mode combined with its owner's answers; without an owner the
// component answers from its own mode alone.

bool ComponentBase::isEventNetSyncEnabled() const
{
    const NetSyncMode mode = getNetSyncMode();
    if (m_owner == nullptr)
        return InstanceBase::isEventNetSyncEnabled();
    if (m_owner->isEventNetSyncEnabled())
        return InstanceBase::isEventNetSyncEnabled();
    return (mode == NetSyncModeEventsAndPropertiesAlways || mode == NetSyncModeEventsAlways) &&
           m_owner->isNetSyncEnabled();
}

bool ComponentBase::isPropertyNetSyncEnabled() const
{
    const NetSyncMode mode = getNetSyncMode();
    if (m_owner == nullptr)
        return InstanceBase::isPropertyNetSyncEnabled();
    if (m_owner->isPropertyNetSyncEnabled())
        return InstanceBase::isPropertyNetSyncEnabled();
    return (mode == NetSyncModeEventsAndPropertiesAlways || mode == NetSyncModePropertiesAlways) &&
           m_owner->isNetSyncEnabled();
}

bool ComponentBase::isNetSyncActive() const
{
    const NetSyncMode mode = getNetSyncMode();
    if (m_owner == nullptr)
        return InstanceBase::isNetSyncActive();
    if (m_owner->isNetSyncActive())
        return InstanceBase::isNetSyncActive();
    return (mode == NetSyncModeEventsAndPropertiesAlways || mode == NetSyncModeEventsAlways ||
            mode == NetSyncModePropertiesAlways) &&
           m_owner->isNetSyncEnabled();
}

bool ComponentBase::isNetSyncEnabled() const
{
    if (m_owner == nullptr)
        return InstanceBase::isNetSyncEnabled();
    return m_owner->isNetSyncEnabled() && InstanceBase::isNetSyncEnabled();
}

Layer ComponentBase::getLayer() const
{
    return m_finalOwner != nullptr ? m_finalOwner->getLayer() : LayerDefault;
}

bool ComponentBase::isPropertyAnimationNode() const
{
    return false;
}

std::int32_t ComponentBase::getOutputPropertyIndices(std::int32_t*, std::int32_t) const
{
    return 0;
}

void ComponentBase::suspend() {}

void ComponentBase::resume() {}

void ComponentBase::setOwner(InstanceBase* owner)
{
    m_owner = owner;
    m_finalOwner = owner;
    // addComponent refuses loops; the bound keeps a broken chain from spinning forever.
    for (std::int32_t depth = 0; m_finalOwner != nullptr && depth < 65536; ++depth)
    {
        ComponentBase* component = cast(m_finalOwner);
        if (component == nullptr)
            break;
        m_finalOwner = component->m_owner;
    }
    for (std::int32_t i = 0; i < getNumComponents(); ++i)
    {
        ComponentBase* component = getComponent(i);
        component->setOwner(component->m_owner);
    }
}

void ComponentBase::onSiblingAttached(ComponentBase*) {}

void ComponentBase::setEditorMetaString(const qz::string::DynamicString& text)
{
    if (ObjectProperty* property = getProperty(editorMetaStringPropertyIndex()))
        property->setDynamicString(this, text);
}

int ComponentBase::getOwnerToLua(lua_State* L)
{
    return pushOwnerToLua(L, &ComponentBase::getOwner);
}

int ComponentBase::getFinalOwnerToLua(lua_State* L)
{
    return pushOwnerToLua(L, &ComponentBase::getFinalOwner);
}

ComponentBase* ComponentBase::cast(objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<ComponentBase*>(object);
}

QZ_REFLECT(ComponentBase, "Comp", 3, "engine.base", "")
{
    r.getObjectClass().markComponentFamilyBase();
    if (lua_State* L = r.getLuaState())
    {
        qz::script::ScriptClass& scriptClass = ComponentBase::getScriptClass();
        qz::script::registerClassFunction(L, "getOwner", nullptr, 0, &ComponentBase::getOwnerToLua, scriptClass);
        qz::script::registerClassFunction(L, "getFinalOwner", nullptr, 0, &ComponentBase::getFinalOwnerToLua,
                                          scriptClass);
    }
    r.property("EditorMetaString", &ComponentBase::getEditorMetaString, &ComponentBase::setEditorMetaStringValue,
               qz::string::DynamicString(), "NoNetSync|Editor_Debug");
}

QZ_STATIC_ROOT_TYPE(ComponentBase);

} // namespace qz::engine::base
