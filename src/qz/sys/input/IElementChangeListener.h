#pragma once

namespace qz::sys::input {

class IHumanInputDevice;
class HIDAxis;
class HIDButton;
class HIDCharacterInput;
class HIDPointer;
class HIDPOVHat;
class HIDWheel;

/// Receives every element change of the handler's devices, synchronously, inside the device
/// operation that made it; it may read any element of the device. It is called from the
/// input update thread and from the main thread (message-fed devices), so an implementation
/// guards its own state.
class IElementChangeListener
{
public:
    virtual ~IElementChangeListener() = default;

    virtual void axisChanged(IHumanInputDevice& device, const HIDAxis& axis) = 0;
    virtual void buttonChanged(IHumanInputDevice& device, const HIDButton& button) = 0;
    virtual void characterInput(IHumanInputDevice& device, const HIDCharacterInput& characterInput) = 0;
    virtual void pointerChanged(IHumanInputDevice& device, const HIDPointer& pointer) = 0;
    virtual void povHatChanged(IHumanInputDevice& device, const HIDPOVHat& povHat) = 0;
    virtual void wheelChanged(IHumanInputDevice& device, const HIDWheel& wheel) = 0;
};

} // namespace qz::sys::input
