#include "qz/engine/component/AbstractInputComponent.h"

#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/script/LuaVectorTypes.h"

#include <lua.hpp>

#include <cmath>

namespace qz::engine::component {

namespace {

using C = AbstractInputComponent;

/// A signal without arguments that scripts connect to; the connected function is called
/// without arguments.
class BindsChangedSignalWrapper final : public base::ILuaSignalWrapper
{
public:
    BindsChangedSignalWrapper() : ILuaSignalWrapper("bindsChangedSignal") {}

    base::LuaBindWrapper* connect(lua_State* L, int objectIndex, int targetIndex) const override
    {
        C* object = nullptr;
        if (!qz::script::luaToObject(L, objectIndex, qz::script::BOUND_OBJECT_CONST, false, object,
                                     C::getScriptClass()) ||
            object == nullptr)
            return nullptr;
        const int reference = base::detail::referenceLuaFunction(L, targetIndex);
        if (reference < 0)
            return nullptr;
        const char* name = getName();
        auto binding = object->bindsChangedSignal.connect(
            [L, reference, name] { base::detail::callLuaSignalFunction(L, reference, nullptr, C::getScriptClass(), name); });
        return new base::LuaBindWrapper(binding, L, reference, name);
    }
};

float clampUnit(float value)
{
    if (!(value > 0.0f))
        return 0.0f; // below the range, or not a number
    return value < 1.0f ? value : 1.0f;
}

/// Writes through the named property, whose index the caller keeps once found.
template <typename Write>
void writeThroughProperty(AbstractInputComponent& component, std::int32_t& cachedIndex, const char* name, Write&& write)
{
    if (cachedIndex < 0)
        cachedIndex = AbstractInputComponent::getStaticObjectClass()->findPropertyIndexByName(name);
    if (base::ObjectProperty* property = component.getProperty(cachedIndex))
        write(*property);
}

InputScriptReference reference(const void* object, qz::script::ScriptClass* scriptClass, bool writable)
{
    return InputScriptReference{object, scriptClass, writable};
}

} // namespace

void pushValue(lua_State* L, const InputScriptReference& reference)
{
    if (reference.object == nullptr || reference.scriptClass == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    reference.scriptClass->pushBoundObject(L, reference.object, reference.writable ? 0u : qz::script::BOUND_OBJECT_CONST);
}

QZ_COMPONENT_INTERFACE(AbstractInputComponent, "AInC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_Implementation")
{
    r.property("BindSetNumber", &C::getBindSetNumber, &C::setBindSetNumberImpl, std::int32_t{C::NoBindSetNumber},
               "NoNetSync");
    r.property("ControllerNumber", &C::getControllerNumber, &C::setControllerNumberImpl, std::int32_t{0}, "NoNetSync");
    r.property("ActiveBindsName", &C::getActiveBindsName, &C::storeActiveBindsName, qz::string::DynamicString(),
               "ReadOnly|ExcludeFromType|NoSave");
    r.property("MasterPointerAction", &C::getMasterPointerAction, &C::storeMasterPointerAction,
               qz::string::DynamicString());
    r.property("SignalControllerStateOnBindsChange", &C::getSignalControllerStateOnBindsChange,
               &C::storeSignalControllerStateOnBindsChange, true);
    r.property("CombineButtonBindingsWithSameAction", &C::getCombineButtonBindingsWithSameAction,
               &C::storeCombineButtonBindingsWithSameAction, true);
    r.addOwnLuaSignalWrapper(new BindsChangedSignalWrapper());
    if (lua_State* L = r.getLuaState())
    {
        base::EnumType<qz::input::controller::ControllerType>::registerToLua(L);
        base::EnumType<qz::input::controller::TouchpadHapticMode>::registerToLua(L);
    }
    r.function("isControllerPresent", &C::isControllerPresent);
    r.function("updatePointersFromMasterPointer", &C::updatePointersFromMasterPointer);
    r.function("getControllerType", &C::getControllerType);
    r.function("getControllerSubType", &C::getControllerSubType);
    r.function("hasControllerOfType", &C::hasControllerOfType);
    r.function("getActiveBinds", &C::getActiveBindsForLua);
    r.function("getMutableActiveBinds", &C::getMutableActiveBindsForLua);
    r.function("getAxis", &C::getAxisForLua);
    r.function("getPointer", &C::getPointerForLua);
    r.function("getPOVHat", &C::getPOVHatForLua);
    r.function("getMutableAxis", &C::getMutableAxisForLua);
    r.function("getMutablePointer", &C::getMutablePointerForLua);
    r.function("getMutablePOVHat", &C::getMutablePOVHatForLua);
    r.function("getAxisValue", &C::getAxisValue);
    r.function("getRawAxisValue", &C::getRawAxisValue);
    r.function("getPointerSensitivity", &C::getPointerSensitivity);
    r.function("getPointerAccelerationTime", &C::getPointerAccelerationTime);
    r.function("getPointerPosition", &C::getPointerPosition);
    r.function("setPointerPosition", &C::setPointerPosition);
    r.function("setPointerSensitivity", &C::setPointerSensitivity);
    r.function("setPointerAccelerationTime", &C::setPointerAccelerationTime);
    r.function("restorePointerSensitivity", &C::restorePointerSensitivity);
    r.function("restorePointerAccelerationTime", &C::restorePointerAccelerationTime);
    r.function("setTouchpadHapticMode", &C::setTouchpadHapticMode);
    r.function("getNoBindSetNumber", &C::getNoBindSetNumber);
}

AbstractInputComponent::ElementScriptClasses& AbstractInputComponent::getElementScriptClasses()
{
    static ElementScriptClasses classes;
    return classes;
}

qz::math::Vec2<float> AbstractInputComponent::clampPointerPosition(const qz::math::Vec2<float>& position)
{
    return {clampUnit(position.x), clampUnit(position.y)};
}

void AbstractInputComponent::setBindSetNumber(std::int32_t number)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "BindSetNumber", [&](base::ObjectProperty& p) { p.setInt(this, number); });
}

void AbstractInputComponent::setControllerNumber(std::int32_t number)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "ControllerNumber", [&](base::ObjectProperty& p) { p.setInt(this, number); });
}

void AbstractInputComponent::setActiveBindsName(const qz::string::DynamicString& name)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "ActiveBindsName", [&](base::ObjectProperty& p) { p.setDynamicString(this, name); });
}

void AbstractInputComponent::setMasterPointerAction(const qz::string::DynamicString& action)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "MasterPointerAction",
                  [&](base::ObjectProperty& p) { p.setDynamicString(this, action); });
}

void AbstractInputComponent::setSignalControllerStateOnBindsChange(bool on)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "SignalControllerStateOnBindsChange", [&](base::ObjectProperty& p) { p.setBool(this, on); });
}

void AbstractInputComponent::setCombineButtonBindingsWithSameAction(bool on)
{
    static std::int32_t index = -1;
    writeThroughProperty(*this, index, "CombineButtonBindingsWithSameAction",
                  [&](base::ObjectProperty& p) { p.setBool(this, on); });
}

InputScriptReference AbstractInputComponent::getActiveBindsForLua() const
{
    return reference(getActiveBinds(), getElementScriptClasses().binds, false);
}

InputScriptReference AbstractInputComponent::getMutableActiveBindsForLua()
{
    return reference(getMutableActiveBinds(), getElementScriptClasses().binds, true);
}

InputScriptReference AbstractInputComponent::getAxisForLua(const qz::string::DynamicString& action,
                                                           std::uint32_t index) const
{
    return reference(&getAxis(action, index), getElementScriptClasses().axis, false);
}

InputScriptReference AbstractInputComponent::getPointerForLua(const qz::string::DynamicString& action,
                                                              std::uint32_t index) const
{
    return reference(&getPointer(action, index), getElementScriptClasses().pointer, false);
}

InputScriptReference AbstractInputComponent::getPOVHatForLua(const qz::string::DynamicString& action,
                                                             std::uint32_t index) const
{
    return reference(&getPOVHat(action, index), getElementScriptClasses().povHat, false);
}

InputScriptReference AbstractInputComponent::getMutableAxisForLua(const qz::string::DynamicString& action,
                                                                  std::uint32_t index)
{
    return reference(&getMutableAxis(action, index), getElementScriptClasses().axis, true);
}

InputScriptReference AbstractInputComponent::getMutablePointerForLua(const qz::string::DynamicString& action,
                                                                     std::uint32_t index)
{
    return reference(&getMutablePointer(action, index), getElementScriptClasses().pointer, true);
}

InputScriptReference AbstractInputComponent::getMutablePOVHatForLua(const qz::string::DynamicString& action,
                                                                    std::uint32_t index)
{
    return reference(&getMutablePOVHat(action, index), getElementScriptClasses().povHat, true);
}

} // namespace qz::engine::component

namespace qz::script {

bool LuaArgument<qz::math::Vec2<float>>::read(lua_State* L, int index, qz::math::Vec2<float>& out)
{
    qz::math::Vec2<float>* value = nullptr;
    if (!luaToObject(L, index, 0u, false, value, getScriptClass<qz::math::Vec2<float>>()) || value == nullptr)
        return false;
    out = *value;
    return true;
}

} // namespace qz::script

namespace qz::math {

void pushValue(lua_State* L, const Vec2<float>& value)
{
    qz::script::pushVC2Copy(L, value);
}

} // namespace qz::math
