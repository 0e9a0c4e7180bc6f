#include "qz/sys/input/windows/XInputManager.h"

#include <string>

namespace qz::sys::input::windows {

XInputManager::XInputManager(IElementChangeListener* listener) : listener_(listener)
{
    for (std::int32_t user = 0; user < MAX_PADS; ++user) {
        pads_.pushBack(qz::lang::SharedPointer<XInputJoystick>(new XInputJoystick(listener_, user)));
    }
}

XInputManager::~XInputManager()
{
    pads_.clearAndFree();
}

bool XInputManager::haveDevicesChanged() const
{
    for (const auto& pad : pads_) {
        if (pad->isConnected() != pad->wasConnectedAtEnumeration()) {
            return true;
        }
    }
    return false;
}

XInputJoystick* XInputManager::getPad(std::int32_t index) const
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= pads_.size()) {
        return nullptr;
    }
    return pads_[static_cast<std::uint32_t>(index)].get();
}

std::int32_t XInputManager::getNumberOfConnectedPads() const
{
    std::int32_t count = 0;
    for (const auto& pad : pads_) {
        if (pad->isConnected()) {
            ++count;
        }
    }
    return count;
}

XInputJoystick* XInputManager::getConnectedPad(std::int32_t n) const
{
    std::int32_t seen = 0;
    for (const auto& pad : pads_) {
        if (pad->isConnected()) {
            if (seen == n) {
                return pad.get();
            }
            ++seen;
        }
    }
    return nullptr;
}

void XInputManager::reopenPads()
{
    for (const auto& pad : pads_) {
        pad->reopen();
    }
}

void XInputManager::assignNames(const qz::container::Vector<qz::string::DynamicString>& names)
{
    std::int32_t next = 0;
    for (const auto& name : names) {
        XInputJoystick* pad = getConnectedPad(next++);
        if (pad == nullptr) {
            return;
        }
        std::string text(name.toStringView());
        text += ' ';
        text += pad->getNameSuffix().toStringView();
        pad->rename(qz::string::DynamicString(std::string_view(text)));
    }
}

} // namespace qz::sys::input::windows
