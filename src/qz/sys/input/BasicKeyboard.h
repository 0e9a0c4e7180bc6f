#pragma once

#include "qz/sys/input/BasicHID.h"

#include <atomic>

namespace qz::sys::input {

/// The common keyboard: 0 type, a character input with element id 1000, key presses and
/// releases by key index (the element ids 1 to 255), and the key repeat of typed keys.
class BasicKeyboard : public BasicHID
{
public:
    /// repeatKey while no key repeats.
    static constexpr std::int32_t NO_REPEAT_KEY = 255;
    static constexpr float DEFAULT_REPEAT_DELAY = 0.25f;
    static constexpr float DEFAULT_REPEAT_RATE = 30.0f;

    explicit BasicKeyboard(IElementChangeListener* listener);

    std::int32_t getType() const override { return TYPE_KEYBOARD; }
    bool hasCharacterInput() const override { return true; }
    bool isCharacterInputEnabled() const override { return characterInputEnabled_.load(std::memory_order_acquire); }
    void setCharacterInputEnabled(bool enabled) override
    {
        characterInputEnabled_.store(enabled, std::memory_order_release);
    }

    /// Turns a key index into a character-input report (or none).
    virtual void typeKey(std::int32_t key) = 0;

    /// Presses button key (reporting a change); while character input is enabled the key
    /// becomes the repeating key and is typed at once.
    void keyDown(std::int32_t key);
    /// Releases button key (reporting a change) and stops any key repeat.
    void keyUp(std::int32_t key);
    /// The key repeat step every keyboard's update runs after reading its keys; it ends by
    /// clearing the character code.
    void updateKeyRepeat(float seconds);
    /// Starts the repeat of key from 0 held seconds (the keyboards that read their key
    /// changes themselves call it where keyDown would).
    void startKeyRepeat(std::int32_t key);
    void stopKeyRepeat() { repeatKey_ = NO_REPEAT_KEY; }

    bool isKeyRepeatEnabled() const { return keyRepeatEnabled_; }
    void setKeyRepeatEnabled(bool enabled) { keyRepeatEnabled_ = enabled; }
    std::int32_t getRepeatKey() const { return repeatKey_; }
    float getRepeatDelay() const { return repeatDelay_; }
    void setRepeatDelay(float seconds) { repeatDelay_ = seconds; }
    float getRepeatRate() const { return repeatRate_; }
    void setRepeatRate(float perSecond) { repeatRate_ = perSecond; }

private:
    std::atomic<bool> characterInputEnabled_{false};
    bool keyRepeatEnabled_ = true;
    std::int32_t repeatKey_ = NO_REPEAT_KEY;
    float heldTime_ = 0.0f;
    float repeatRate_ = DEFAULT_REPEAT_RATE;
    float repeatDelay_ = DEFAULT_REPEAT_DELAY;
};

} // namespace qz::sys::input
