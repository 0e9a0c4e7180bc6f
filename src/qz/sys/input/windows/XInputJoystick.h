#pragma once

#include "qz/container/Vector.h"
#include "qz/sys/input/BasicHID.h"

#include <cstdint>

namespace qz::platform::input {
class PadApi;
}

namespace qz::sys::input::windows {

/// An Xbox-compatible pad at user index 0 to 3. It opens itself at construction: the
/// elements follow what the pad reports, the name the pad's kind; afterwards it polls the
/// pad in every update and drives its two motors under the vibration governor.
class XInputJoystick : public BasicHID
{
public:
    /// A map entry of an axis or button the pad lacks.
    static constexpr std::int32_t NO_ELEMENT = 32000;
    static constexpr std::int32_t ID_BASE = 4000;

    /// Opens the pad of userIndex through the input system's pad service.
    XInputJoystick(IElementChangeListener* listener, std::int32_t userIndex);
    ~XInputJoystick() override;

    std::int32_t getId() const override { return ID_BASE + userIndex_; }
    std::int32_t getType() const override { return TYPE_JOYSTICK; }
    std::int32_t getSubType() const override { return subType_; }
    /// Asks the pad now: a state read succeeds.
    bool isConnected() const override;
    std::int32_t getNumberOfVibrationMotors() const override { return 2; }
    void setVibration(std::int32_t motor, float strength, float duration) override;
    std::int32_t getBatteryLevel() const override;
    /// The POV hat is counted only when the d-pad drives it.
    std::int32_t getNumberOfPOVHats() const override;
    void update(float seconds) override;

    /// Stops the motors, rebuilds the elements from the pad's capabilities and names the
    /// pad; false when the capabilities cannot be read (no elements, no name).
    bool open();
    /// Opens the pad again; the result also becomes the connection state that change
    /// detection compares with.
    void reopen();
    /// Reads the pad's state and reports what changed since the last packet.
    void poll();

    std::int32_t getUserIndex() const { return userIndex_; }
    bool wasConnectedAtEnumeration() const { return connectedAtEnumeration_; }
    bool isPOVFromDPad() const { return povFromDPad_; }
    std::int32_t getAxisMapEntry(std::int32_t axis) const { return axisMap_[static_cast<std::uint32_t>(axis)]; }
    std::int32_t getButtonMapEntry(std::int32_t bit) const { return buttonMap_[static_cast<std::uint32_t>(bit)]; }
    /// "[A6B14P1ID0]": the element counts and user index that end the name.
    qz::string::DynamicString getNameSuffix() const;
    /// Used by the manager's assignNames.
    void rename(const qz::string::DynamicString& name) { setName(name); }

    /// The POV value of the four d-pad bits (1 up, 2 down, 4 left, 8 right).
    static std::int32_t povValueOfDPad(std::uint32_t dpadBits);

private:
    void stopMotors();
    void vibrationStep(float seconds);

    qz::platform::input::PadApi& pads_;
    std::int32_t userIndex_;
    std::int32_t subType_ = 29;
    bool connected_ = false;
    bool dpadMayBePOVHat_ = true;
    bool povFromDPad_ = false;
    std::uint32_t lastPacketNumber_ = 0;
    float motorTime_[2] = {0.0f, 0.0f};
    std::uint16_t leftMotorSpeed_ = 0;
    std::uint16_t rightMotorSpeed_ = 0;
    qz::container::Vector<std::int32_t> axisMap_;
    qz::container::Vector<std::int32_t> buttonMap_;
    bool connectedAtEnumeration_ = false;
};

} // namespace qz::sys::input::windows
