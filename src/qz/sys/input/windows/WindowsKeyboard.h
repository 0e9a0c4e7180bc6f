#pragma once

#include "qz/sys/input/BasicKeyboard.h"
#include "qz/sys/thread/Mutex.h"

#include <array>

namespace qz::platform::input {
class KeyboardLayout;
}

namespace qz::platform::window {
struct Message;
}

namespace qz::sys::input::windows {

/// The one keyboard read from the render window's key and character messages. Characters
/// come with the character messages; typeKey reports only keys that type none. Messages
/// (main thread) and the update (input task) each hold the device's lock throughout.
class WindowsKeyboard : public BasicKeyboard
{
public:
    static constexpr std::int32_t DEVICE_ID = 15000;

    explicit WindowsKeyboard(IElementChangeListener* listener);

    /// Handles a key or character message; true when it is consumed.
    bool handleMessage(const qz::platform::window::Message& message);

    std::int32_t getId() const override { return DEVICE_ID; }
    std::int32_t getSubType() const override { return SUBTYPE_WINDOWS_KEYBOARD; }
    bool isConnected() const override { return connected_; }
    void update(float seconds) override;
    void typeKey(std::int32_t key) override;

    /// Names the device and marks it connected (done by its manager).
    void connect(const qz::string::DynamicString& name);

private:
    bool handleKey(const qz::platform::window::Message& message, bool down);
    void handleCharacters(const qz::platform::window::Message& message);

    bool connected_ = false;
    qz::sys::thread::Mutex lock_;
    std::array<std::uint8_t, 256> keyState_{};
    qz::platform::input::KeyboardLayout& layout_;
};

} // namespace qz::sys::input::windows
