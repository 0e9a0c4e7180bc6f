#pragma once

#include "qz/sys/input/ScriptedInput.h"
#include "platform/input/ScriptedCursorApi.h"
#include "platform/input/ScriptedDeviceNotices.h"
#include "platform/input/ScriptedKeyboardLayout.h"
#include "platform/input/ScriptedRawApi.h"
#include "platform/input/ScriptedTouchApi.h"
#include "platform/window/Message.h"

namespace qz::sys::input::test {

/// The scripted input system with the services the message-fed devices read, and the
/// window they are made for (in the foreground unless a test says otherwise).
class ScriptedWindowsInput : public ScriptedInput
{
public:
    ScriptedWindowsInput() { cursor().setForeground(window()); }

    void* window() { return &windowTag_; }

    qz::platform::input::ScriptedRawApi& raw()
    {
        return static_cast<qz::platform::input::ScriptedRawApi&>(system().raw());
    }
    qz::platform::input::ScriptedTouchApi& touch()
    {
        return static_cast<qz::platform::input::ScriptedTouchApi&>(system().touch());
    }
    qz::platform::input::ScriptedCursorApi& cursor()
    {
        return static_cast<qz::platform::input::ScriptedCursorApi&>(system().cursor());
    }
    qz::platform::input::ScriptedKeyboardLayout& layout()
    {
        return static_cast<qz::platform::input::ScriptedKeyboardLayout&>(system().layout());
    }
    qz::platform::input::ScriptedDeviceNotices& notices()
    {
        return static_cast<qz::platform::input::ScriptedDeviceNotices&>(system().notices());
    }

private:
    int windowTag_ = 0;
};

/// Message builders.
inline qz::platform::window::Message keyMessage(qz::platform::window::MessageKind kind, std::uint32_t scan,
                                                bool extended = false, std::uint32_t virtualKey = 0)
{
    qz::platform::window::Message message;
    message.kind = kind;
    message.key.scan = scan;
    message.key.extended = extended;
    message.key.virtualKey = virtualKey;
    return message;
}

inline qz::platform::window::Message charMessage(char16_t ch, std::uint16_t repeat = 1)
{
    qz::platform::window::Message message;
    message.kind = qz::platform::window::MessageKind::Char;
    message.ch = ch;
    message.repeat = repeat;
    return message;
}

inline qz::platform::window::Message mouseMove(std::int32_t x, std::int32_t y, std::uint32_t held = 0)
{
    qz::platform::window::Message message;
    message.kind = qz::platform::window::MessageKind::MouseMove;
    message.x = x;
    message.y = y;
    message.heldButtons = held;
    return message;
}

inline qz::platform::window::Message mouseButton(qz::platform::window::MouseButton button, bool down)
{
    qz::platform::window::Message message;
    message.kind = down ? qz::platform::window::MessageKind::ButtonDown : qz::platform::window::MessageKind::ButtonUp;
    message.button = button;
    return message;
}

inline qz::platform::window::Message plainMessage(qz::platform::window::MessageKind kind)
{
    qz::platform::window::Message message;
    message.kind = kind;
    return message;
}

} // namespace qz::sys::input::test
