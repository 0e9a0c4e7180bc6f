#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/input/HIDAxis.h"
#include "qz/sys/input/HIDButton.h"
#include "qz/sys/input/HIDCharacterInput.h"
#include "qz/sys/input/HIDPOVHat.h"
#include "qz/sys/input/HIDPointer.h"
#include "qz/sys/input/HIDWheel.h"
#include "qz/sys/input/IHumanInputDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace qz::sys::input {

class IElementChangeListener;

/// The common implementation of every device: the element arrays, the change operations
/// that report real changes to the listener, the element reset and the vibration governor.
///
/// The model itself takes no lock: devices that are changed from two threads (message-fed
/// devices) hold a lock of their own around each message and each update.
class BasicHID : public IHumanInputDevice
{
public:
    /// The most elements of one kind a device holds.
    static constexpr std::uint32_t MAX_ELEMENTS = 65535;

    /// Vibration governor limits: active seconds within the short, medium and long window.
    static constexpr float VIBRATION_SHORT_LIMIT = 3.0f;
    static constexpr float VIBRATION_MEDIUM_LIMIT = 10.0f;
    static constexpr float VIBRATION_LONG_LIMIT = 30.0f;
    /// Idle seconds that clear the short, medium and long accumulations.
    static constexpr float VIBRATION_SHORT_IDLE = 0.1f;
    static constexpr float VIBRATION_MEDIUM_IDLE = 1.0f;
    static constexpr float VIBRATION_LONG_IDLE = 10.0f;
    static constexpr float VIBRATION_COOLDOWN = 30.0f;

    /// listener is not owned; null reports nowhere.
    explicit BasicHID(IElementChangeListener* listener);
    ~BasicHID() override;

    BasicHID(const BasicHID&) = delete;
    BasicHID& operator=(const BasicHID&) = delete;

    qz::string::DynamicString getName() const override { return name_; }
    std::int32_t getNumberOfVibrationMotors() const override { return 0; }
    void setVibration(std::int32_t motor, float strength, float duration) override;

    bool hasCharacterInput() const override { return characterInput_ != nullptr; }
    const HIDCharacterInput* getCharacterInput() const override { return characterInput_.get(); }
    HIDCharacterInput* getMutableCharacterInput() override { return characterInput_.get(); }
    bool isCharacterInputEnabled() const override { return false; }
    void setCharacterInputEnabled(bool enabled) override;
    bool isTextInputActive() const override { return isCharacterInputEnabled(); }
    void startTextInput(const qz::string::DynamicString& description, bool password) override;
    bool hasUtf8CharacterCodes() const override { return false; }
    std::int32_t getBatteryLevel() const override { return NO_BATTERY; }

    std::int32_t getNumberOfAxises() const override { return static_cast<std::int32_t>(axes_.size()); }
    std::int32_t getNumberOfButtons() const override { return static_cast<std::int32_t>(buttons_.size()); }
    std::int32_t getNumberOfPointers() const override { return static_cast<std::int32_t>(pointers_.size()); }
    std::int32_t getNumberOfPOVHats() const override { return static_cast<std::int32_t>(povHats_.size()); }
    std::int32_t getNumberOfWheels() const override { return static_cast<std::int32_t>(wheels_.size()); }

    const HIDAxis& getAxis(std::int32_t index) const override { return axes_[static_cast<std::uint32_t>(index)]; }
    HIDAxis& getMutableAxis(std::int32_t index) override { return axes_[static_cast<std::uint32_t>(index)]; }
    const HIDButton& getButton(std::int32_t index) const override
    {
        return buttons_[static_cast<std::uint32_t>(index)];
    }
    HIDButton& getMutableButton(std::int32_t index) override { return buttons_[static_cast<std::uint32_t>(index)]; }
    const HIDPointer& getPointer(std::int32_t index) const override
    {
        return pointers_[static_cast<std::uint32_t>(index)];
    }
    HIDPointer& getMutablePointer(std::int32_t index) override
    {
        return pointers_[static_cast<std::uint32_t>(index)];
    }
    const HIDPOVHat& getPOVHat(std::int32_t index) const override
    {
        return povHats_[static_cast<std::uint32_t>(index)];
    }
    HIDPOVHat& getMutablePOVHat(std::int32_t index) override { return povHats_[static_cast<std::uint32_t>(index)]; }
    const HIDWheel& getWheel(std::int32_t index) const override { return wheels_[static_cast<std::uint32_t>(index)]; }
    HIDWheel& getMutableWheel(std::int32_t index) override { return wheels_[static_cast<std::uint32_t>(index)]; }

    void requestReset() override { resetRequested_.store(true, std::memory_order_release); }
    bool isResetRequested() const { return resetRequested_.load(std::memory_order_acquire); }

    /// Returns every axis, button and POV hat to rest and reports each of them, changed or
    /// not (pointers, wheels and the character input are left alone); clears the request.
    virtual void resetElements();
    /// Feeds the vibration governor: whether the motors run, and the seconds that passed.
    virtual void updateVibrationTime(bool vibrating, float seconds);
    /// False while the governor's cooldown runs.
    virtual bool isVibrationAllowed() const { return vibrationCooldown_ <= 0.0f; }

    // Change operations: each changes one element and reports it only when the stored
    // value really changed. Indices must be below the matching count.
    void setAxisValue(std::int32_t index, std::int32_t value);
    void pressButton(std::int32_t index);
    void releaseButton(std::int32_t index);
    void setButtonState(std::int32_t index, bool pressed);
    void setPointerPosition(std::int32_t index, float x, float y);
    void setPointerActive(std::int32_t index, bool active);
    /// Sets the first pointer's relative flag, without a report.
    void setPointerRelative(bool relative);
    void setPOVHatValue(std::int32_t index, std::int32_t value);
    /// Centres the hat and reports it, unless it is centred already.
    void centrePOVHat(std::int32_t index);
    /// Reports delta on the first wheel when it differs, then sets the wheel back to 0, so
    /// that the same delta reported again is again a change.
    void setWheelDelta(std::int32_t delta);
    /// Stores the code in the character input and reports it when it is not 0.
    void setCharacterCode(std::int32_t code);

    IElementChangeListener* getListener() const { return listener_; }

    // Vibration governor state, for the devices with motors and their tests.
    float getVibrationCooldown() const { return vibrationCooldown_; }

protected:
    void setName(const qz::string::DynamicString& name) { name_ = name; }
    /// Creates the character input (owned by the device) with the given element id.
    void createCharacterInput(std::int32_t id);

    // Element arrays, for concrete devices that fill and rebuild them. Each add returns the
    // new element's index, or -1 when the device already holds MAX_ELEMENTS of the kind.
    std::int32_t addAxis(const HIDAxis& axis);
    std::int32_t addButton(const HIDButton& button);
    std::int32_t addPointer(const HIDPointer& pointer);
    std::int32_t addPOVHat(const HIDPOVHat& povHat);
    std::int32_t addWheel(const HIDWheel& wheel);
    qz::container::Vector<HIDAxis>& axes() { return axes_; }
    qz::container::Vector<HIDButton>& buttons() { return buttons_; }
    qz::container::Vector<HIDPointer>& pointers() { return pointers_; }
    qz::container::Vector<HIDPOVHat>& povHats() { return povHats_; }
    qz::container::Vector<HIDWheel>& wheels() { return wheels_; }
    /// Removes every axis, button and POV hat (pointers and wheels stay).
    void clearAxesButtonsAndPOVHats();

private:
    qz::string::DynamicString name_;
    IElementChangeListener* listener_;
    std::unique_ptr<HIDCharacterInput> characterInput_;
    qz::container::Vector<HIDButton> buttons_;
    qz::container::Vector<HIDAxis> axes_;
    qz::container::Vector<HIDPOVHat> povHats_;
    qz::container::Vector<HIDPointer> pointers_;
    qz::container::Vector<HIDWheel> wheels_;
    // Set by the handler (suspension) possibly from another thread than the update's.
    std::atomic<bool> resetRequested_{false};
    float vibrationShort_ = 0.0f;
    float vibrationMedium_ = 0.0f;
    float vibrationLong_ = 0.0f;
    float vibrationIdle_ = 0.0f;
    float vibrationCooldown_ = 0.0f;
};

} // namespace qz::sys::input
