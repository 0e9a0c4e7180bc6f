#pragma once

#include "platform/input/StickApi.h"
#include "qz/sys/input/BasicKeyboard.h"
#include "qz/sys/thread/Mutex.h"

#include <cstdint>

namespace qz::platform::input {
class KeyboardLayout;
}

namespace qz::sys::input::windows {

/// The system keyboard read through the stick service as 256 key bytes (button index =
/// element id = scan code). Typed characters come from the window's character messages on
/// the main thread, the keys from the update on the input thread: both hold the keyboard's
/// lock, so that they never overlap.
class DirectInputKeyboard : public BasicKeyboard
{
public:
    static constexpr std::int32_t ID = 3200;

    explicit DirectInputKeyboard(IElementChangeListener* listener);
    ~DirectInputKeyboard() override;

    std::int32_t getId() const override { return ID; }
    std::int32_t getSubType() const override { return SUBTYPE_DIRECTINPUT_KEYBOARD; }
    bool isConnected() const override { return device_ != 0 && initialized_; }
    void update(float seconds) override;

    /// Takes the opened system keyboard (owned from now on); false when it cannot be set up.
    bool initialize(void* window, qz::platform::input::StickHandle device);
    /// Reports the keys that type nothing (as key x 65536); typed characters come from
    /// typeCharacters.
    void typeKey(std::int32_t key) override;
    /// One character message of the window: the code repeat times (Backspace and Enter as
    /// their keys). Returns the repeat count, or 0 for codes above 0xFFFF.
    std::int32_t typeCharacters(std::uint32_t code, std::int32_t repeatCount);

private:
    qz::platform::input::StickApi& sticks_;
    qz::platform::input::KeyboardLayout& layout_;
    qz::sys::thread::Mutex lock_;
    bool initialized_ = false;
    qz::platform::input::StickHandle device_ = 0;
    std::uint8_t keyState_[256] = {};
};

} // namespace qz::sys::input::windows
