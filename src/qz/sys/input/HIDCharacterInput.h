#pragma once

#include "qz/sys/input/HIDElement.h"

namespace qz::string {
class DynamicString;
}

namespace qz::sys::input {

class IHumanInputDevice;

/// The typed characters of a device. Code 0 means no character; a keyboard reports a
/// UTF-16 unit in the low 16 bits, or a key index in the high 16 bits for keys that type
/// nothing (and Backspace and Enter). Devices with UTF-8 codes pack a sequence from the top
/// byte down and report text-input notices (low byte 0xF0, notice in the high 16 bits).
class HIDCharacterInput : public HIDElement
{
public:
    /// owner is the device the element belongs to; not owned.
    HIDCharacterInput(std::int32_t id, IHumanInputDevice* owner) : HIDElement(id), owner_(owner) {}

    void reset() override { code_ = 0; }

    std::int32_t getCode() const { return code_; }
    void setCode(std::int32_t code) { code_ = code; }

    /// The owner's isTextInputActive.
    virtual bool isTextInputActive() const;
    /// The owner's startTextInput.
    virtual void startTextInput(const qz::string::DynamicString& description, bool password);

    IHumanInputDevice* getOwner() const { return owner_; }

private:
    IHumanInputDevice* owner_;
    std::int32_t code_ = 0;
};

} // namespace qz::sys::input
