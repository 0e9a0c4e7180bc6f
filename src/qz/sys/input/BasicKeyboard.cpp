#include "qz/sys/input/BasicKeyboard.h"

#include "qz/lang/FloatToInt.h"

namespace qz::sys::input {

BasicKeyboard::BasicKeyboard(IElementChangeListener* listener) : BasicHID(listener)
{
    createCharacterInput(ElementIds::KEYBOARD_CHARACTER_INPUT);
}

void BasicKeyboard::keyDown(std::int32_t key)
{
    // Key indices come from device data: one without a button is dropped.
    if (key < 0 || key >= getNumberOfButtons()) {
        return;
    }
    pressButton(key);
    if (isCharacterInputEnabled()) {
        startKeyRepeat(key);
        typeKey(key);
    }
}

void BasicKeyboard::keyUp(std::int32_t key)
{
    if (key < 0 || key >= getNumberOfButtons()) {
        return;
    }
    releaseButton(key);
    // Any release ends the repeat, also while another key is still held.
    repeatKey_ = NO_REPEAT_KEY;
}

void BasicKeyboard::startKeyRepeat(std::int32_t key)
{
    repeatKey_ = key;
    heldTime_ = 0.0f;
}

void BasicKeyboard::updateKeyRepeat(float seconds)
{
    if (keyRepeatEnabled_ && repeatKey_ != NO_REPEAT_KEY) {
        const float oldHeld = heldTime_;
        const float newHeld = oldHeld + seconds;
        heldTime_ = newHeld;
        if (repeatDelay_ > newHeld) {
            // Still waiting for the first repeat; the code typed by the key press stays.
            return;
        }
        if (repeatDelay_ > oldHeld) {
            typeKey(repeatKey_);
        } else if (qz::lang::truncateToInt32((newHeld - repeatDelay_) * repeatRate_) >
                   qz::lang::truncateToInt32((oldHeld - repeatDelay_) * repeatRate_)) {
            // At most one repeat per update, however many steps were crossed.
            typeKey(repeatKey_);
        }
    }
    setCharacterCode(0);
}

} // namespace qz::sys::input
