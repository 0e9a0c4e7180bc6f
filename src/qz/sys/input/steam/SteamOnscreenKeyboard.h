#pragma once

#include "qz/sys/input/BasicHID.h"
#include "qz/sys/thread/Mutex.h"

#include <atomic>
#include <cstdint>

namespace qz::sys::input::steam {

/// The online service's text entry as a text-input device: typed text arrives as packed
/// UTF-8 character codes when the entry is dismissed, framed by the notices "opened"
/// (0x3E900F0), "submitted" (0x3EA00F0) and "cancelled" (0x3EB00F0). The notice arrives
/// from the service's callback delivery, the update runs on the input thread: both hold the
/// keyboard's lock.
class SteamOnscreenKeyboard : public BasicHID
{
public:
    static constexpr std::int32_t ID = 10001;
    static constexpr std::int32_t TEXT_INPUT_OPENED = 0x3E900F0;
    static constexpr std::int32_t TEXT_SUBMITTED = 0x3EA00F0;
    static constexpr std::int32_t TEXT_INPUT_CANCELLED = 0x3EB00F0;
    static constexpr std::uint32_t MAX_CHARACTERS = 256;
    static constexpr std::uint32_t TEXT_BUFFER_SIZE = 1024;

    explicit SteamOnscreenKeyboard(IElementChangeListener* listener);
    ~SteamOnscreenKeyboard() override;

    std::int32_t getId() const override { return ID; }
    std::int32_t getType() const override { return TYPE_TEXT_INPUT; }
    std::int32_t getSubType() const override { return SUBTYPE_STEAM_ONSCREEN_KEYBOARD; }
    bool isConnected() const override { return true; }
    bool hasUtf8CharacterCodes() const override { return true; }
    /// The text entry is showing.
    bool isTextInputActive() const override { return keyboardShown_.load(std::memory_order_acquire); }
    /// Shows the text entry (single line, at most 256 characters) unless it shows already.
    void startTextInput(const qz::string::DynamicString& description, bool password) override;
    void setCharacterInputEnabled(bool enabled) override { keyboardEnabled_.store(enabled); }
    bool isKeyboardEnabled() const { return keyboardEnabled_.load(); }
    void update(float seconds) override;

    /// The service's dismissal notice.
    void onTextInputDismissed(bool submitted);

private:
    void flushPending();

    int subscription_ = 0;
    qz::sys::thread::Mutex lock_;
    std::atomic<bool> keyboardEnabled_{true};
    std::atomic<bool> keyboardShown_{false};
    std::uint8_t pending_[4] = {};
    std::uint32_t pendingCount_ = 0;
};

} // namespace qz::sys::input::steam
