#include "qz/sys/input/BasicHID.h"

#include "qz/sys/input/IElementChangeListener.h"

namespace qz::sys::input {

namespace {

template <typename Element>
std::int32_t append(qz::container::Vector<Element>& elements, const Element& element)
{
    if (elements.size() >= BasicHID::MAX_ELEMENTS) {
        return -1;
    }
    elements.pushBack(element);
    return static_cast<std::int32_t>(elements.size() - 1u);
}

} // namespace

BasicHID::BasicHID(IElementChangeListener* listener) : listener_(listener) {}

BasicHID::~BasicHID()
{
    // Arrays go in the reverse order of the fields, as the elements were made.
    wheels_.clearAndFree();
    pointers_.clearAndFree();
    povHats_.clearAndFree();
    axes_.clearAndFree();
    buttons_.clearAndFree();
    characterInput_.reset();
}

void BasicHID::setVibration(std::int32_t, float, float) {}

void BasicHID::setCharacterInputEnabled(bool) {}

void BasicHID::startTextInput(const qz::string::DynamicString&, bool) {}

void BasicHID::createCharacterInput(std::int32_t id)
{
    characterInput_ = std::make_unique<HIDCharacterInput>(id, this);
}

std::int32_t BasicHID::addAxis(const HIDAxis& axis) { return append(axes_, axis); }
std::int32_t BasicHID::addButton(const HIDButton& button) { return append(buttons_, button); }
std::int32_t BasicHID::addPointer(const HIDPointer& pointer) { return append(pointers_, pointer); }
std::int32_t BasicHID::addPOVHat(const HIDPOVHat& povHat) { return append(povHats_, povHat); }
std::int32_t BasicHID::addWheel(const HIDWheel& wheel) { return append(wheels_, wheel); }

void BasicHID::clearAxesButtonsAndPOVHats()
{
    axes_.clear();
    buttons_.clear();
    povHats_.clear();
}

void BasicHID::resetElements()
{
    // Every element is reported, changed or not: the controller layer rebuilds its state
    // from these reports after a suspension.
    for (HIDAxis& axis : axes_) {
        axis.reset();
        if (listener_ != nullptr) {
            listener_->axisChanged(*this, axis);
        }
    }
    for (HIDButton& button : buttons_) {
        button.reset();
        if (listener_ != nullptr) {
            listener_->buttonChanged(*this, button);
        }
    }
    for (HIDPOVHat& povHat : povHats_) {
        povHat.reset();
        if (listener_ != nullptr) {
            listener_->povHatChanged(*this, povHat);
        }
    }
    resetRequested_.store(false, std::memory_order_release);
}

void BasicHID::updateVibrationTime(bool vibrating, float seconds)
{
    if (vibrationCooldown_ > 0.0f) {
        vibrationCooldown_ -= seconds;
    }
    if (vibrating) {
        vibrationIdle_ = 0.0f;
        vibrationShort_ += seconds;
        vibrationMedium_ += seconds;
        vibrationLong_ += seconds;
        if (vibrationShort_ >= VIBRATION_SHORT_LIMIT || vibrationMedium_ >= VIBRATION_MEDIUM_LIMIT ||
            vibrationLong_ >= VIBRATION_LONG_LIMIT) {
            vibrationCooldown_ = VIBRATION_COOLDOWN;
        }
        return;
    }
    if (vibrationIdle_ > VIBRATION_SHORT_IDLE) {
        vibrationShort_ = 0.0f;
        if (vibrationIdle_ > VIBRATION_MEDIUM_IDLE) {
            vibrationMedium_ = 0.0f;
            if (vibrationIdle_ > VIBRATION_LONG_IDLE) {
                vibrationLong_ = 0.0f;
            }
        }
    }
    vibrationIdle_ += seconds;
}

void BasicHID::setAxisValue(std::int32_t index, std::int32_t value)
{
    HIDAxis& axis = axes_[static_cast<std::uint32_t>(index)];
    if (axis.getValue() != value) {
        axis.setValue(value);
        if (listener_ != nullptr) {
            listener_->axisChanged(*this, axis);
        }
    }
}

void BasicHID::pressButton(std::int32_t index)
{
    setButtonState(index, true);
}

void BasicHID::releaseButton(std::int32_t index)
{
    setButtonState(index, false);
}

void BasicHID::setButtonState(std::int32_t index, bool pressed)
{
    HIDButton& button = buttons_[static_cast<std::uint32_t>(index)];
    if (button.isPressed() != pressed) {
        button.setPressed(pressed);
        if (listener_ != nullptr) {
            listener_->buttonChanged(*this, button);
        }
    }
}

void BasicHID::setPointerPosition(std::int32_t index, float x, float y)
{
    HIDPointer& pointer = pointers_[static_cast<std::uint32_t>(index)];
    if (pointer.getX() != x || pointer.getY() != y) {
        pointer.setPosition(x, y);
        if (listener_ != nullptr) {
            listener_->pointerChanged(*this, pointer);
        }
    }
}

void BasicHID::setPointerActive(std::int32_t index, bool active)
{
    HIDPointer& pointer = pointers_[static_cast<std::uint32_t>(index)];
    if (pointer.isActive() != active) {
        pointer.setActive(active);
        if (listener_ != nullptr) {
            listener_->pointerChanged(*this, pointer);
        }
    }
}

void BasicHID::setPointerRelative(bool relative)
{
    if (!pointers_.empty()) {
        pointers_[0].setRelative(relative);
    }
}

void BasicHID::setPOVHatValue(std::int32_t index, std::int32_t value)
{
    HIDPOVHat& povHat = povHats_[static_cast<std::uint32_t>(index)];
    if (povHat.getValue() != value) {
        povHat.setValue(value);
        if (listener_ != nullptr) {
            listener_->povHatChanged(*this, povHat);
        }
    }
}

void BasicHID::centrePOVHat(std::int32_t index)
{
    HIDPOVHat& povHat = povHats_[static_cast<std::uint32_t>(index)];
    if (!povHat.isCentred() && povHat.getAngle() != -1.0f) {
        povHat.reset();
        if (listener_ != nullptr) {
            listener_->povHatChanged(*this, povHat);
        }
    }
}

void BasicHID::setWheelDelta(std::int32_t delta)
{
    if (wheels_.empty()) {
        return;
    }
    HIDWheel& wheel = wheels_[0];
    if (wheel.getDelta() != delta) {
        wheel.setDelta(delta);
        if (listener_ != nullptr) {
            listener_->wheelChanged(*this, wheel);
        }
        // The delta is an impulse: back to 0, so that the same movement again is a change.
        wheel.reset();
    }
}

void BasicHID::setCharacterCode(std::int32_t code)
{
    if (characterInput_ == nullptr) {
        return;
    }
    characterInput_->setCode(code);
    if (code != 0 && listener_ != nullptr) {
        listener_->characterInput(*this, *characterInput_);
    }
}

} // namespace qz::sys::input
