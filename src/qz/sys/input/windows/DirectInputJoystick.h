#pragma once

#include "platform/input/StickApi.h"
#include "qz/container/Vector.h"
#include "qz/sys/input/BasicHID.h"

#include <cstdint>
#include <vector>

namespace qz::sys::input::windows {

/// A game controller read through the stick service in the 80-byte joystick layout: up to
/// 8 axes, 4 POV hats and 32 buttons, by buffered events while the device buffers them.
class DirectInputJoystick : public BasicHID
{
public:
    /// A map entry of a state slot without an element.
    static constexpr std::int32_t NO_ELEMENT = 32000;
    /// The axis range every slot is set to (and the placeholder range).
    static constexpr std::int32_t AXIS_RANGE = 16777216;
    static constexpr std::uint32_t REQUESTED_BUFFER = 1000;

    /// Fills placeholder elements until initialize learns the device.
    DirectInputJoystick(std::int32_t id, IElementChangeListener* listener);
    ~DirectInputJoystick() override;

    std::int32_t getId() const override { return id_; }
    std::int32_t getType() const override { return TYPE_JOYSTICK; }
    std::int32_t getSubType() const override { return SUBTYPE_DIRECTINPUT_JOYSTICK; }
    /// The device can be acquired (newly or again).
    bool isConnected() const override;
    void update(float seconds) override;

    /// Takes the opened device (owned from now on) of the listed instance; false when the
    /// device cannot be set up.
    bool initialize(void* window, qz::platform::input::StickHandle device,
                    const qz::platform::input::StickDeviceInfo& instance);

    bool hasForceFeedback() const { return forceFeedback_; }
    bool isDataOk() const { return dataOk_; }
    std::uint32_t getBufferSize() const { return bufferSize_; }
    std::int32_t getAxisMapEntry(std::int32_t slot) const { return axisMap_[static_cast<std::uint32_t>(slot)]; }

    /// The product GUID as the name shows it: parts in upper-case hexadecimal without
    /// leading zeros, zero parts as "00000000", "0000" or "00".
    static std::string guidText(const std::uint8_t (&guid)[16]);

private:
    void readImmediate();
    void readBuffered();
    void applyState(const qz::platform::input::JoystickState80& state);
    void rebuildMaps();

    qz::platform::input::StickApi& sticks_;
    std::int32_t id_;
    bool dataOk_ = false;
    bool forceFeedback_ = false;
    qz::platform::input::StickHandle device_ = 0;
    std::uint32_t bufferSize_ = 0;
    std::uint8_t instanceGuid_[16] = {};
    std::vector<qz::platform::input::StickRecord> buffer_;
    qz::container::Vector<std::int32_t> axisMap_;
    qz::container::Vector<std::int32_t> buttonMap_;
    qz::container::Vector<std::int32_t> povMap_;
};

} // namespace qz::sys::input::windows
