#pragma once

#include "qz/sys/input/BasicKeyboard.h"
#include "qz/sys/thread/Mutex.h"

#include <array>
#include <deque>
#include <string>

namespace qz::platform::input {
class KeyboardLayout;
}

namespace qz::sys::input::windows {

/// One physical keyboard read through raw input. Its key changes come from the raw input
/// manager on the window-message thread, its update from the input task: both hold the
/// device's lock. Keys turn into characters through the current keyboard layout; the
/// keyboard does not repeat keys itself (the system sends repeated key-down records).
class RawKeyboard : public BasicKeyboard
{
public:
    /// interfaceName is the device's name as the system gives it.
    RawKeyboard(std::int32_t id, IElementChangeListener* listener, const std::string& interfaceName);

    std::int32_t getId() const override { return id_; }
    std::int32_t getSubType() const override { return SUBTYPE_RAW_KEYBOARD; }
    bool isConnected() const override { return connected_; }
    void update(float seconds) override;
    void typeKey(std::int32_t key) override;

    /// Held for every element change made from a raw record.
    qz::sys::thread::Mutex& getLock() { return lock_; }

private:
    void report(std::int32_t code);
    void reportPendingDeadCharacters();

    std::int32_t id_;
    bool connected_ = true;
    /// Accents of dead keys waiting for the next key, oldest first.
    std::deque<std::int32_t> pendingDeadCharacters_;
    std::array<std::uint8_t, 256> keyState_{};
    qz::sys::thread::Mutex lock_;
    qz::platform::input::KeyboardLayout& layout_;
};

/// A device's interface name as it appears inside a raw device's brackets: '+', '[' and ']'
/// become spaces.
std::string bracketSafeName(const std::string& interfaceName);

} // namespace qz::sys::input::windows
