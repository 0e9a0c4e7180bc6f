#include "qz/sys/input/steam/SteamOnscreenKeyboard.h"

#include "platform/online/OnlineService.h"
#include "platform/online/TextEntry.h"

#include <vector>

namespace qz::sys::input::steam {

namespace {

qz::platform::online::TextEntry* textEntry()
{
    return qz::platform::online::OnlineService::current().textEntry();
}

} // namespace

SteamOnscreenKeyboard::SteamOnscreenKeyboard(IElementChangeListener* listener) : BasicHID(listener)
{
    setName("Steam onscreen keyboard");
    createCharacterInput(ElementIds::ONSCREEN_KEYBOARD_CHARACTER_INPUT);
    if (qz::platform::online::TextEntry* entry = textEntry()) {
        subscription_ = entry->subscribeDismissed([this](bool submitted) { onTextInputDismissed(submitted); });
    }
}

SteamOnscreenKeyboard::~SteamOnscreenKeyboard()
{
    if (subscription_ != 0) {
        if (qz::platform::online::TextEntry* entry = textEntry()) {
            entry->unsubscribe(subscription_);
        }
    }
}

void SteamOnscreenKeyboard::startTextInput(const qz::string::DynamicString& description, bool password)
{
    qz::sys::thread::ScopedLock lock(lock_);
    if (keyboardShown_.load()) {
        return;
    }
    qz::platform::online::TextEntry* entry = textEntry();
    const bool shown =
        entry != nullptr && entry->show(password, true, std::string(description.toStringView()), MAX_CHARACTERS);
    keyboardShown_.store(shown);
    if (shown) {
        setCharacterCode(TEXT_INPUT_OPENED);
    }
}

void SteamOnscreenKeyboard::update(float)
{
    qz::sys::thread::ScopedLock lock(lock_);
    setCharacterCode(0);
}

void SteamOnscreenKeyboard::flushPending()
{
    std::uint32_t code = 0;
    for (std::uint32_t i = 0; i < pendingCount_ && i < 4; ++i) {
        code |= static_cast<std::uint32_t>(pending_[i]) << (24 - 8 * i);
    }
    pendingCount_ = 0;
    if (code != 0) {
        setCharacterCode(static_cast<std::int32_t>(code));
    }
}

void SteamOnscreenKeyboard::onTextInputDismissed(bool submitted)
{
    qz::sys::thread::ScopedLock lock(lock_);
    keyboardShown_.store(false);
    qz::platform::online::TextEntry* entry = textEntry();
    if (!submitted || entry == nullptr) {
        setCharacterCode(TEXT_INPUT_CANCELLED);
        return;
    }
    std::vector<char> buffer(TEXT_BUFFER_SIZE, '\0');
    const std::uint32_t length = entry->enteredLength();
    const std::uint32_t wanted = length + 1u < TEXT_BUFFER_SIZE ? length + 1u : TEXT_BUFFER_SIZE;
    entry->enteredText(buffer.data(), wanted);
    // The buffer's last byte stays 0, whatever the entry wrote.
    buffer[TEXT_BUFFER_SIZE - 1] = '\0';

    pendingCount_ = 0;
    for (std::size_t i = 0; buffer[i] != '\0'; ++i) {
        const auto byte = static_cast<std::uint8_t>(buffer[i]);
        if (byte >= 0x80 && byte <= 0xC0) {
            if (pendingCount_ < 4) {
                pending_[pendingCount_] = byte;
            }
            ++pendingCount_;
            continue;
        }
        flushPending();
        if (byte < 0x80) {
            setCharacterCode(byte);
        } else {
            pending_[0] = byte;
            pendingCount_ = 1;
        }
    }
    flushPending();
    setCharacterCode(TEXT_SUBMITTED);
}

} // namespace qz::sys::input::steam
