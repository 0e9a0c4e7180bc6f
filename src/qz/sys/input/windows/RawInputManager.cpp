#include "qz/sys/input/windows/RawInputManager.h"

#include "platform/input/CursorApi.h"
#include "platform/input/InputSystem.h"
#include "qz/sys/input/windows/KeyState.h"
#include "qz/sys/input/windows/SystemCursor.h"

#include <array>
#include <vector>

namespace qz::sys::input::windows {

namespace RawButtonFlags = qz::platform::input::RawButtonFlags;
using qz::platform::input::RawDeviceEntry;
using qz::platform::input::RawDeviceInfo;
using qz::platform::input::RawDeviceType;
namespace RawKeyFlags = qz::platform::input::RawKeyFlags;
namespace RawMouseFlags = qz::platform::input::RawMouseFlags;
using qz::platform::input::RawRecord;
namespace RawRegisterFlags = qz::platform::input::RawRegisterFlags;
using qz::platform::input::RawUsage;
using qz::platform::window::MessageKind;
using qz::sys::thread::ScopedLock;

namespace {
constexpr std::array<RawUsage, 2> kBothUsages = {RawUsage::Keyboard, RawUsage::Mouse};
constexpr std::uint32_t kCaptureFlags = RawRegisterFlags::NoLegacy | RawRegisterFlags::CaptureMouse;

template <typename Device>
Device* nth(const std::map<RawInputManager::RawDeviceHandle, qz::lang::SharedPointer<Device>>& devices, std::int32_t n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= devices.size()) {
        return nullptr;
    }
    auto it = devices.begin();
    std::advance(it, n);
    return it->second.get();
}
} // namespace

RawInputManager::RawInputManager(WindowRef window, IElementChangeListener* listener, float screenWidth,
                                 float screenHeight, bool cursorHidden)
    : window_(window),
      listener_(listener),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      cursorHidden_(cursorHidden),
      raw_(qz::platform::input::InputSystem::current().raw()),
      cursor_(qz::platform::input::InputSystem::current().cursor())
{
    initialize();
}

RawInputManager::~RawInputManager()
{
    ScopedLock lock(lock_);
    showSystemCursor(cursor_);
    raw_.unregisterUsages(kBothUsages);
    keyboards_.clear();
    mice_.clear();
}

bool RawInputManager::initialize()
{
    ScopedLock lock(lock_);
    initialized_ = false;
    if (!registerDevices()) {
        if (cursorHidden_) {
            // Capturing the mouse may be refused; without capture the cursor is checked
            // again at the first mouse record.
            cursorHidden_ = false;
            cursorCheckPending_ = true;
            if (!registerDevices()) {
                return false;
            }
        }
    }
    if (!enumerateDevices()) {
        cursorHidden_ = false;
        return false;
    }
    if (cursorHidden_) {
        hideSystemCursor(cursor_);
    }
    initialized_ = true;
    return true;
}

std::int32_t RawInputManager::getNumberOfKeyboards() const
{
    ScopedLock lock(lock_);
    return static_cast<std::int32_t>(keyboards_.size());
}

std::int32_t RawInputManager::getNumberOfMice() const
{
    ScopedLock lock(lock_);
    return static_cast<std::int32_t>(mice_.size());
}

RawKeyboard* RawInputManager::getKeyboard(std::int32_t n) const
{
    ScopedLock lock(lock_);
    return nth(keyboards_, n);
}

RawMouse* RawInputManager::getMouse(std::int32_t n) const
{
    ScopedLock lock(lock_);
    return nth(mice_, n);
}

bool RawInputManager::isCursorHidden() const
{
    ScopedLock lock(lock_);
    return cursorHidden_;
}

void RawInputManager::setScreenSize(float width, float height)
{
    screenWidth_.store(width);
    screenHeight_.store(height);
}

void RawInputManager::setCursorHidden(bool hidden)
{
    ScopedLock lock(lock_);
    if (hidden == cursorHidden_) {
        return;
    }
    cursorHidden_ = hidden;
    if (hidden) {
        hideSystemCursor(cursor_);
    } else {
        showSystemCursor(cursor_);
    }
    reregister();
}

void RawInputManager::reregister()
{
    if (unregisterDevices() && !registerDevices() && cursorHidden_) {
        showSystemCursor(cursor_);
        cursorHidden_ = false;
        registerDevices();
    }
}

bool RawInputManager::registerUsage(RawUsage usage, std::uint32_t flags)
{
    if (raw_.registerUsage(usage, flags, window_)) {
        return true;
    }
    return raw_.registerUsage(usage, flags, nullptr);
}

bool RawInputManager::registerDevices()
{
    ScopedLock lock(lock_);
    if (keyboardsEnabled_ && !registerUsage(RawUsage::Keyboard, RawRegisterFlags::None)) {
        return false;
    }
    if (miceEnabled_ && !registerUsage(RawUsage::Mouse, cursorHidden_ ? kCaptureFlags : RawRegisterFlags::None)) {
        return false;
    }
    return true;
}

bool RawInputManager::unregisterDevices()
{
    return raw_.unregisterUsages(kBothUsages);
}

bool RawInputManager::enumerateDevices()
{
    ScopedLock lock(lock_);
    const std::int32_t count = raw_.deviceCount();
    if (count < 0) {
        return false;
    }
    std::vector<RawDeviceEntry> list(static_cast<std::size_t>(count));
    const std::int32_t listed = raw_.listDevices(list);
    // A list that grew between the two calls does not fit and fails.
    if (listed < 0 || listed > count) {
        return false;
    }
    keyboards_.clear();
    mice_.clear();
    for (std::int32_t i = 0; i < listed; ++i) {
        const RawDeviceEntry& entry = list[static_cast<std::size_t>(i)];
        if ((entry.type == RawDeviceType::Mouse && miceEnabled_) ||
            (entry.type == RawDeviceType::Keyboard && keyboardsEnabled_)) {
            addDevice(entry.handle);
        }
    }
    return true;
}

bool RawInputManager::addDevice(RawDeviceHandle handle)
{
    ScopedLock lock(lock_);
    RawDeviceInfo info;
    if (!raw_.info(handle, info)) {
        return false;
    }
    std::string name;
    if (!raw_.name(handle, name)) {
        name.clear();
    }
    if (skipRemoteDesktopDevices_ && name.find("RDP_") != std::string::npos) {
        return true;
    }
    const std::int32_t id = FIRST_DEVICE_ID + static_cast<std::int32_t>(keyboards_.size() + mice_.size());
    if (info.type == RawDeviceType::Keyboard) {
        if (keyboards_.count(handle) == 0) {
            keyboards_[handle].resetTo(new RawKeyboard(id, listener_, name));
        }
        return true;
    }
    if (info.type == RawDeviceType::Mouse) {
        if (mice_.count(handle) == 0) {
            mice_[handle].resetTo(new RawMouse(id, listener_, name, info.mouseButtons));
        }
        return true;
    }
    return false;
}

bool RawInputManager::handleRawInput(qz::platform::input::RawInputHandle input)
{
    RawRecord record;
    if (!raw_.read(input, record)) {
        return false;
    }
    ScopedLock lock(lock_);
    const bool handleWasNull = record.device == 0;
    if (record.type == RawDeviceType::Mouse) {
        RawMouse* mouse = nullptr;
        if (handleWasNull) {
            for (const auto& [handle, candidate] : mice_) {
                if (candidate->acceptsUnattributedInput()) {
                    mouse = candidate.get();
                    break;
                }
            }
            if (mouse == nullptr) {
                return false;
            }
        } else {
            auto found = mice_.find(record.device);
            if (found == mice_.end() && miceEnabled_) {
                addDevice(record.device);
                found = mice_.find(record.device);
            }
            if (found == mice_.end()) {
                return true;
            }
            mouse = found->second.get();
            mouse->setAcceptsUnattributedInput(false);
        }
        handleMouseData(*mouse, record.mouse, handleWasNull);
        return true;
    }
    if (record.type == RawDeviceType::Keyboard) {
        if (handleWasNull) {
            return false;
        }
        auto found = keyboards_.find(record.device);
        if (found == keyboards_.end() && keyboardsEnabled_) {
            if (!addDevice(record.device)) {
                return false;
            }
            found = keyboards_.find(record.device);
        }
        if (found == keyboards_.end()) {
            return true;
        }
        handleKeyboardData(*found->second, record.keyboard);
    }
    return true;
}

void RawInputManager::handleKeyboardData(RawKeyboard& keyboard, const qz::platform::input::RawKeyboardData& data)
{
    if ((data.flags & RawKeyFlags::E1) != 0) {
        // Pause sends an E1-prefixed code first; the key itself follows as Num Lock's code.
        pausePrefixSeen_ = true;
        return;
    }
    std::int32_t key = data.makeCode;
    if ((data.flags & RawKeyFlags::E0) != 0) {
        if (isExtendedShiftCode(data.makeCode)) {
            return;
        }
        key += 128;
    }
    if (pausePrefixSeen_ && key == Keys::NumLock) {
        key = Keys::Pause;
    }
    pausePrefixSeen_ = false;
    if (key > ElementIds::KEY_LAST) {
        return;
    }
    ScopedLock deviceLock(keyboard.getLock());
    if (data.message == MessageKind::KeyDown || data.message == MessageKind::SysKeyDown) {
        keyboard.keyDown(key);
    } else if (data.message == MessageKind::KeyUp || data.message == MessageKind::SysKeyUp) {
        keyboard.keyUp(key);
    }
}

void RawInputManager::handleMouseData(RawMouse& mouse, const qz::platform::input::RawMouseData& data,
                                      bool handleWasNull)
{
    if (cursorCheckPending_) {
        if (!cursorHidden_) {
            cursorHidden_ = true;
            hideSystemCursor(cursor_);
            reregister();
        }
        cursorCheckPending_ = !cursorHidden_;
    }

    ScopedLock deviceLock(mouse.getLock());
    std::uint16_t buttonFlags = data.buttonFlags;
    const bool wheel = (buttonFlags & RawButtonFlags::Wheel) != 0;
    if (!(handleWasNull && wheel)) {
        float x = 0.0f;
        float y = 0.0f;
        if ((data.flags & RawMouseFlags::Absolute) != 0) {
            mouse.setPointerRelative(false);
            x = static_cast<float>(data.x) / 65535.0f;
            y = static_cast<float>(data.y) / 65535.0f;
        } else {
            mouse.setPointerRelative(true);
            // A screen of no size (not known yet) moves nothing instead of giving NaN.
            const auto width = screenWidth_.load();
            const auto height = screenHeight_.load();
            x = width > 0 ? static_cast<float>(data.x) / width : 0.0f;
            y = height > 0 ? static_cast<float>(data.y) / height : 0.0f;
        }
        mouse.setPointerPosition(0, x, y);
    }
    if (wheel) {
        mouse.setWheelDelta(static_cast<std::int16_t>(data.buttonData));
        buttonFlags = static_cast<std::uint16_t>(buttonFlags & ~RawButtonFlags::Wheel);
    }
    const std::int32_t buttons = mouse.getNumberOfButtons();
    if (buttonFlags != 0 && buttons > 0) {
        for (std::int32_t i = 0; i < buttons; ++i) {
            if ((buttonFlags & RawButtonFlags::pressed(i)) != 0) {
                mouse.setButtonState(i, true);
            }
            if ((buttonFlags & RawButtonFlags::released(i)) != 0) {
                mouse.setButtonState(i, false);
            }
        }
    }
}

} // namespace qz::sys::input::windows
