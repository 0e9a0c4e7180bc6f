#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/SharedPointer.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/input/windows/XInputJoystick.h"

#include <cstdint>

namespace qz::sys::input {
class IElementChangeListener;
}

namespace qz::sys::input::windows {

/// The four pads of user indices 0 to 3, made and opened at construction (one manager per
/// enumeration of the handler).
class XInputManager
{
public:
    static constexpr std::int32_t MAX_PADS = 4;

    explicit XInputManager(IElementChangeListener* listener);
    ~XInputManager();

    XInputManager(const XInputManager&) = delete;
    XInputManager& operator=(const XInputManager&) = delete;

    /// A pad was plugged in or out since the pads were opened.
    bool haveDevicesChanged() const;
    XInputJoystick* getPad(std::int32_t index) const;
    std::int32_t getMaxNumberOfPads() const { return MAX_PADS; }
    std::int32_t getNumberOfConnectedPads() const;
    /// The n-th connected pad in index order, or null.
    XInputJoystick* getConnectedPad(std::int32_t n) const;
    void reopenPads();
    /// Gives each name in order to the next connected pad, followed by " " and the pad's
    /// element suffix.
    void assignNames(const qz::container::Vector<qz::string::DynamicString>& names);

private:
    IElementChangeListener* listener_;
    qz::container::Vector<qz::lang::SharedPointer<XInputJoystick>> pads_;
};

} // namespace qz::sys::input::windows
