#include "qz/sys/input/HIDCharacterInput.h"

#include "qz/sys/input/IHumanInputDevice.h"

namespace qz::sys::input {

bool HIDCharacterInput::isTextInputActive() const
{
    return owner_ != nullptr && owner_->isTextInputActive();
}

void HIDCharacterInput::startTextInput(const qz::string::DynamicString& description, bool password)
{
    if (owner_ != nullptr) {
        owner_->startTextInput(description, password);
    }
}

} // namespace qz::sys::input
