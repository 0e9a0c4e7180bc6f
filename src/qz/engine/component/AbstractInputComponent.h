#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/input/controller/ControllerTypes.h"
#include "qz/math/Vec2.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::script {
class ScriptClass;
}

namespace qz::input {
class Binds;
}

namespace qz::input::controller {
class Axis;
class Button;
class Pointer;
class POVHat;
class Wheel;
} // namespace qz::input::controller

namespace qz::engine::component {

/// A binds set or a controller element handed to a script: pushed as a reference of the
/// Lua class the input system registered for its kind (nil while it has registered none).
struct InputScriptReference
{
    const void* object = nullptr;
    qz::script::ScriptClass* scriptClass = nullptr;
    bool writable = false;
};
void pushValue(lua_State* L, const InputScriptReference& reference);

/// The interface of the component that gives one instance its player's input: the active
/// binds chosen by a bind-set number and a controller number, the elements bound to named
/// actions, the controllers' kinds, pointers, vibration and touchpad haptics, and a signal
/// for every change of a bound element together with the action's name.
class AbstractInputComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractInputComponent, qz::engine::base::ComponentBase)

public:
    /// The bind-set number that selects no bind set.
    static constexpr std::int32_t NoBindSetNumber = 0xFFFF;

    /// The Lua classes of the binds and of the elements scripts are handed; the input system
    /// fills them in when it registers those classes.
    struct ElementScriptClasses
    {
        qz::script::ScriptClass* binds = nullptr;
        qz::script::ScriptClass* axis = nullptr;
        qz::script::ScriptClass* pointer = nullptr;
        qz::script::ScriptClass* povHat = nullptr;
    };
    static ElementScriptClasses& getElementScriptClasses();

    using ComponentBase::ComponentBase;

    virtual bool isControllerPresent() const = 0;
    virtual void updatePointersFromMasterPointer() = 0;
    virtual std::int32_t getBindSetNumber() const = 0;
    virtual void setBindSetNumberImpl(std::int32_t number) = 0;
    virtual qz::input::controller::ControllerType getControllerType(std::uint32_t controller) const = 0;
    virtual qz::input::controller::ControllerType getControllerSubType(std::uint32_t controller) const = 0;
    virtual bool hasControllerOfType(qz::input::controller::ControllerType type) const = 0;
    virtual std::int32_t getControllerNumber() const = 0;
    virtual void setControllerNumberImpl(std::int32_t number) = 0;
    virtual void refreshBindSet(std::int32_t bindSetNumber) = 0;
    virtual const qz::input::Binds* getActiveBinds() const = 0;
    virtual qz::input::Binds* getMutableActiveBinds() = 0;
    // The element getters never answer an absent element: the shared dummy of the kind
    // stands in for one that is not bound.
    virtual const qz::input::controller::Axis& getAxis(const qz::string::DynamicString& action,
                                                       std::uint32_t index) const = 0;
    virtual const qz::input::controller::Button& getButton(const qz::string::DynamicString& action,
                                                           std::uint32_t index) const = 0;
    virtual const qz::input::controller::Pointer& getPointer(const qz::string::DynamicString& action,
                                                             std::uint32_t index) const = 0;
    virtual const qz::input::controller::POVHat& getPOVHat(const qz::string::DynamicString& action,
                                                           std::uint32_t index) const = 0;
    virtual const qz::input::controller::Wheel& getWheel(const qz::string::DynamicString& action,
                                                         std::uint32_t index) const = 0;
    virtual qz::input::controller::Axis& getMutableAxis(const qz::string::DynamicString& action,
                                                        std::uint32_t index) = 0;
    virtual qz::input::controller::Button& getMutableButton(const qz::string::DynamicString& action,
                                                            std::uint32_t index) = 0;
    virtual qz::input::controller::Pointer& getMutablePointer(const qz::string::DynamicString& action,
                                                              std::uint32_t index) = 0;
    virtual qz::input::controller::POVHat& getMutablePOVHat(const qz::string::DynamicString& action,
                                                            std::uint32_t index) = 0;
    virtual qz::input::controller::Wheel& getMutableWheel(const qz::string::DynamicString& action,
                                                          std::uint32_t index) = 0;
    virtual float getAxisValue(const qz::string::DynamicString& action) const = 0;
    virtual float getRawAxisValue(const qz::string::DynamicString& action) const = 0;
    /// Moves the pointers bound to the action; see clampPointerPosition.
    virtual void setPointerPosition(const qz::string::DynamicString& action, const qz::math::Vec2<float>& position) = 0;
    virtual qz::math::Vec2<float> getPointerPosition(const qz::string::DynamicString& action) const = 0;
    virtual void setPointerSensitivity(const qz::string::DynamicString& action, float sensitivity) = 0;
    virtual void restorePointerSensitivity(const qz::string::DynamicString& action) = 0;
    /// -1 when nothing is bound to the action.
    virtual float getPointerSensitivity(const qz::string::DynamicString& action) const = 0;
    virtual void setPointerAccelerationTime(const qz::string::DynamicString& action, float time) = 0;
    virtual void restorePointerAccelerationTime(const qz::string::DynamicString& action) = 0;
    virtual float getPointerAccelerationTime(const qz::string::DynamicString& action) const = 0;
    virtual void setTouchpadHapticMode(std::uint32_t touchpad, qz::input::controller::TouchpadHapticMode mode) = 0;
    /// Sends every bound element again through the element signals; the dummies instead
    /// when released.
    virtual void signalControllerState(bool released) = 0;
    virtual void signalCurrentControllerState() { signalControllerState(false); }
    virtual void signalReleasedControllerState() { signalControllerState(true); }
    virtual void signalCurrentControllerStateLater() = 0;
    virtual bool isSignallingControllerState() const = 0;
    virtual void startVibration(float strength, double duration) = 0;
    virtual void startDefaultVibration() = 0;
    virtual void stopVibration() = 0;
    virtual const qz::string::DynamicString& getLastControllerIDString() const = 0;

    /// A pointer position inside 0..1 on both axes; a coordinate that is not a number is 0.
    static qz::math::Vec2<float> clampPointerPosition(const qz::math::Vec2<float>& position);

    // Written through the reflected properties, so the owner sees a property change.
    void setBindSetNumber(std::int32_t number);
    void setControllerNumber(std::int32_t number);
    void setActiveBindsName(const qz::string::DynamicString& name);
    void setMasterPointerAction(const qz::string::DynamicString& action);
    void setSignalControllerStateOnBindsChange(bool on);
    void setCombineButtonBindingsWithSameAction(bool on);

    const qz::string::DynamicString& getActiveBindsName() const { return activeBindsName; }
    const qz::string::DynamicString& getMasterPointerAction() const { return masterPointerAction; }
    bool getSignalControllerStateOnBindsChange() const { return signalControllerStateOnBindsChange; }
    bool getCombineButtonBindingsWithSameAction() const { return combineButtonBindingsWithSameAction; }
    void storeActiveBindsName(const qz::string::DynamicString& name) { activeBindsName = name; }
    void storeMasterPointerAction(const qz::string::DynamicString& action) { masterPointerAction = action; }
    void storeSignalControllerStateOnBindsChange(bool on) { signalControllerStateOnBindsChange = on; }
    void storeCombineButtonBindingsWithSameAction(bool on) { combineButtonBindingsWithSameAction = on; }

    // The script side of the getters that hand out binds and elements.
    InputScriptReference getActiveBindsForLua() const;
    InputScriptReference getMutableActiveBindsForLua();
    InputScriptReference getAxisForLua(const qz::string::DynamicString& action, std::uint32_t index) const;
    InputScriptReference getPointerForLua(const qz::string::DynamicString& action, std::uint32_t index) const;
    InputScriptReference getPOVHatForLua(const qz::string::DynamicString& action, std::uint32_t index) const;
    InputScriptReference getMutableAxisForLua(const qz::string::DynamicString& action, std::uint32_t index);
    InputScriptReference getMutablePointerForLua(const qz::string::DynamicString& action, std::uint32_t index);
    InputScriptReference getMutablePOVHatForLua(const qz::string::DynamicString& action, std::uint32_t index);
    static std::int32_t getNoBindSetNumber() { return NoBindSetNumber; }

    qz::util::Signal<void(const qz::input::controller::Axis&, const qz::string::DynamicString&)> axisSignal;
    qz::util::Signal<void(const qz::input::controller::Button&, const qz::string::DynamicString&)> buttonSignal;
    qz::util::Signal<void(const qz::input::controller::Pointer&, const qz::string::DynamicString&)> pointerSignal;
    qz::util::Signal<void(const qz::input::controller::POVHat&, const qz::string::DynamicString&)> povHatSignal;
    qz::util::Signal<void(const qz::input::controller::Wheel&, const qz::string::DynamicString&)> wheelSignal;
    qz::string::DynamicString activeBindsName;
    qz::string::DynamicString masterPointerAction;
    bool signalControllerStateOnBindsChange = true;
    bool combineButtonBindingsWithSameAction = true;
    /// After the active binds changed.
    qz::util::Signal<void()> bindsChangedSignal;
};

} // namespace qz::engine::component

namespace qz::script {

/// A "VC2" argument (any reference or copy); nil is refused.
template <>
struct LuaArgument<qz::math::Vec2<float>>
{
    static bool read(lua_State* L, int index, qz::math::Vec2<float>& out);
};

} // namespace qz::script

namespace qz::math {

/// A "VC2" result: a new one owned by Lua.
void pushValue(lua_State* L, const Vec2<float>& value);

} // namespace qz::math
