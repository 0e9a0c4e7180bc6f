#include "platform/input/sdl/SdlRawApi.h"

#include "platform/input/sdl/SdlScanCodes.h"
#include "platform/window/MessageHook.h"

#include <SDL.h>

namespace qz::platform::input {

namespace {
int buttonIndex(std::uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}
} // namespace

std::unique_ptr<RawApi> createSdlRawApi()
{
    return std::make_unique<SdlRawApi>();
}

bool SdlRawApi::registerUsage(RawUsage usage, std::uint32_t flags, WindowRef target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (usage == RawUsage::Keyboard) {
        m_keyboardRegistered = true;
        m_keyboardTarget = target;
    } else {
        m_mouseRegistered = true;
        m_mouseTarget = target;
        m_captureWanted = (flags & RawRegisterFlags::CaptureMouse) != 0;
    }
    return true;
}

bool SdlRawApi::unregisterUsages(std::span<const RawUsage> usages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (RawUsage usage : usages) {
        if (usage == RawUsage::Keyboard) {
            m_keyboardRegistered = false;
        } else {
            m_mouseRegistered = false;
            m_captureWanted = false;
        }
    }
    return true;
}

std::int32_t SdlRawApi::deviceCount()
{
    return 2;
}

std::int32_t SdlRawApi::listDevices(std::span<RawDeviceEntry> list)
{
    if (list.size() < 2) {
        return -1;
    }
    list[0] = RawDeviceEntry{KeyboardHandle, RawDeviceType::Keyboard};
    list[1] = RawDeviceEntry{MouseHandle, RawDeviceType::Mouse};
    return 2;
}

bool SdlRawApi::info(RawDeviceHandle device, RawDeviceInfo& out)
{
    if (device == KeyboardHandle) {
        out = RawDeviceInfo{RawDeviceType::Keyboard, 0};
        return true;
    }
    if (device == MouseHandle) {
        out = RawDeviceInfo{RawDeviceType::Mouse, 5};
        return true;
    }
    return false;
}

bool SdlRawApi::name(RawDeviceHandle device, std::string& out)
{
    if (device == KeyboardHandle) {
        out = "SDL keyboard";
        return true;
    }
    if (device == MouseHandle) {
        out = "SDL mouse";
        return true;
    }
    return false;
}

bool SdlRawApi::read(RawInputHandle input, RawRecord& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.find(input);
    if (found == m_records.end()) {
        return false;
    }
    out = found->second;
    m_records.erase(found);
    return true;
}

void SdlRawApi::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    bool keyboard = false;
    bool mouse = false;
    WindowRef target = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        keyboard = m_keyboardRegistered;
        mouse = m_mouseRegistered;
        target = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ? m_keyboardTarget : m_mouseTarget;
    }
    if (target == nullptr) {
        target = SDL_GetWindowFromID(event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ? event.key.windowID
                                                                                         : event.motion.windowID);
    }

    RawRecord record;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (!keyboard) {
            return;
        }
        bool pause = false;
        const sdl::Set1Key key = sdl::toSet1(event.key.keysym.scancode, &pause);
        if (key.scan == 0) {
            return;
        }
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        record.device = KeyboardHandle;
        record.type = RawDeviceType::Keyboard;
        record.keyboard.message = down ? (alt ? window::MessageKind::SysKeyDown : window::MessageKind::KeyDown)
                                       : (alt ? window::MessageKind::SysKeyUp : window::MessageKind::KeyUp);
        record.keyboard.flags = down ? 0 : RawKeyFlags::Break;
        if (pause) {
            // Pause arrives as an E1-prefixed Control code followed by Num Lock's code.
            RawRecord prefix = record;
            prefix.keyboard.makeCode = 0x1D;
            prefix.keyboard.flags |= RawKeyFlags::E1;
            deliver(prefix, target);
        }
        record.keyboard.makeCode = key.scan;
        if (key.extended) {
            record.keyboard.flags |= RawKeyFlags::E0;
        }
        deliver(record, target);
        return;
    }
    case SDL_MOUSEMOTION:
        if (!mouse) {
            return;
        }
        record.device = MouseHandle;
        record.type = RawDeviceType::Mouse;
        record.mouse.x = event.motion.xrel;
        record.mouse.y = event.motion.yrel;
        deliver(record, target);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int index = buttonIndex(event.button.button);
        if (!mouse || index < 0) {
            return;
        }
        record.device = MouseHandle;
        record.type = RawDeviceType::Mouse;
        record.mouse.buttonFlags = event.type == SDL_MOUSEBUTTONDOWN ? RawButtonFlags::pressed(index)
                                                                     : RawButtonFlags::released(index);
        deliver(record, target);
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (!mouse || event.wheel.y == 0) {
            return;
        }
        int amount = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            amount = -amount;
        }
        record.device = MouseHandle;
        record.type = RawDeviceType::Mouse;
        record.mouse.buttonFlags = RawButtonFlags::Wheel;
        record.mouse.buttonData = static_cast<std::uint16_t>(static_cast<std::int16_t>(amount * 120));
        record.mouse.x = 0;
        record.mouse.y = 0;
        deliver(record, target);
        return;
    }
    default:
        return;
    }
}

void SdlRawApi::onSdlPump()
{
    bool wanted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wanted = m_captureWanted;
        if (wanted == m_captureApplied) {
            return;
        }
        m_captureApplied = wanted;
    }
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
}

void SdlRawApi::deliver(const RawRecord& record, WindowRef window)
{
    RawInputHandle input = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        input = m_nextInput++;
        m_records[input] = record;
    }
    window::Message message;
    message.kind = window::MessageKind::RawInput;
    message.rawHandle = input;
    window::MessageHook::call(window, message);
    // A record the hook did not read is not kept for anybody else.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.erase(input);
}

} // namespace qz::platform::input
