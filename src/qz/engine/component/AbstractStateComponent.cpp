#include "qz/engine/component/AbstractStateComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

#include <lua.hpp>

#include <cmath>

namespace qz::engine::component {

namespace {

/// The script-side entry of every state component: a compiled collection runs the call
/// natively, else the state's own Lua function is called with the object.
constexpr const char* DO_STATE_CALL_TEXT =
    "function engine.component.AbstractStateComponent:doStateCall(funcName)\n"
    "  if(self:hasCompiledStateCollection()) then\n"
    "    self:doStateCallFromLua(funcName)\n"
    "  else\n"
    "    local func = self:getStateFunction(funcName);\n"
    "    func(self)\n"
    "  end\n"
    "end\n";

constexpr const char* STATE_PROPERTY_FLAGS = "NoNetSync|ExcludeFromType|Editor_Hide";

std::int32_t propertyIndex(const char* name)
{
    return AbstractStateComponent::getStaticObjectClass()->findPropertyIndexByName(name);
}

} // namespace

QZ_COMPONENT_INTERFACE(AbstractStateComponent, "AStC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_StateMachineComponent")
{
    r.property("CurrentStateIndex", &AbstractStateComponent::getCurrentStateIndex,
               &AbstractStateComponent::setCurrentStateIndex, std::int32_t{-1}, STATE_PROPERTY_FLAGS);
    r.property("NumStateChanges", &AbstractStateComponent::getNumStateChanges,
               &AbstractStateComponent::setNumStateChanges, std::int32_t{0}, STATE_PROPERTY_FLAGS);
    r.property("LastStateChangeTime", &AbstractStateComponent::getLastStateChangeTime,
               &AbstractStateComponent::setLastStateChangeTime, std::int32_t{0}, STATE_PROPERTY_FLAGS);
    if (lua_State* L = r.getLuaState())
    {
        if (luaL_dostring(L, DO_STATE_CALL_TEXT) != 0)
            lua_pop(L, 1);
    }
}

std::int32_t AbstractStateComponent::getCurrentStateIndexPropertyIndex()
{
    static const std::int32_t index = propertyIndex("CurrentStateIndex");
    return index;
}

std::int32_t AbstractStateComponent::getNumStateChangesPropertyIndex()
{
    static const std::int32_t index = propertyIndex("NumStateChanges");
    return index;
}

std::int32_t AbstractStateComponent::getLastStateChangeTimePropertyIndex()
{
    static const std::int32_t index = propertyIndex("LastStateChangeTime");
    return index;
}

std::int32_t AbstractStateComponent::toStateChangeTime(double clockSeconds)
{
    // A clock before its start, or not a number, records 0.
    const double milliseconds = std::round(clockSeconds * 1000.0);
    if (!(milliseconds >= 0.0) || !std::isfinite(milliseconds))
        return 0;
    return static_cast<std::int32_t>(std::fmod(milliseconds, static_cast<double>(STATE_CHANGE_TIME_WRAP)));
}

void AbstractStateComponent::recordStateChange(double clockSeconds, std::int32_t index)
{
    if (base::ObjectProperty* time = getProperty(getLastStateChangeTimePropertyIndex()))
        time->setInt(this, toStateChangeTime(clockSeconds));
    if (base::ObjectProperty* count = getProperty(getNumStateChangesPropertyIndex()))
        count->setInt(this, m_numStateChanges + 1);
    if (base::ObjectProperty* current = getProperty(getCurrentStateIndexPropertyIndex()))
        current->setInt(this, index);
}

} // namespace qz::engine::component
