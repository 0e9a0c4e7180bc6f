#pragma once

#include "qz/sys/input/BasicHID.h"
#include "qz/sys/thread/Mutex.h"

#include <string>

namespace qz::sys::input::windows {

/// One physical mouse read through raw input: its buttons, a relative (or, for absolute
/// devices, screen-normalised) pointer and the wheel. Changes come from the raw input
/// manager on the window-message thread, the update from the input task; both hold the
/// device's lock.
class RawMouse : public BasicHID
{
public:
    /// The most buttons a raw mouse record can tell apart.
    static constexpr std::int32_t MAX_BUTTONS = 8;

    /// buttonCount is the number the device reports, kept within 0..MAX_BUTTONS.
    RawMouse(std::int32_t id, IElementChangeListener* listener, const std::string& interfaceName,
             std::int32_t buttonCount);

    std::int32_t getId() const override { return id_; }
    std::int32_t getType() const override { return TYPE_MOUSE; }
    std::int32_t getSubType() const override { return SUBTYPE_RAW_MOUSE; }
    bool isConnected() const override { return connected_; }
    void update(float seconds) override;

    /// Whether records that name no device are given to this mouse: true until a record
    /// names it by its own handle.
    bool acceptsUnattributedInput() const { return acceptsUnattributedInput_; }
    void setAcceptsUnattributedInput(bool accepts) { acceptsUnattributedInput_ = accepts; }

    qz::sys::thread::Mutex& getLock() { return lock_; }

private:
    std::int32_t id_;
    bool connected_ = true;
    bool acceptsUnattributedInput_ = true;
    qz::sys::thread::Mutex lock_;
};

} // namespace qz::sys::input::windows
