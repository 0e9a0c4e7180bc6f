#include "qz/sys/input/windows/WindowsTouchDevice.h"

#include "platform/input/CursorApi.h"
#include "platform/input/InputSystem.h"

#include <string>
#include <vector>

namespace qz::sys::input::windows {

namespace TouchFlags = qz::platform::input::TouchFlags;
using qz::sys::thread::ScopedLock;

namespace {
constexpr std::int64_t kFreeSlot = -1;
}

WindowsTouchDevice::WindowsTouchDevice(std::int32_t idBase, IElementChangeListener* listener,
                                       qz::platform::input::WindowRef window, std::int32_t touchPoints, float width,
                                       float height)
    : BasicHID(listener),
      id_(DEVICE_ID_BASE + idBase),
      window_(window),
      width_(width),
      height_(height),
      touchApi_(qz::platform::input::InputSystem::current().touch()),
      cursor_(qz::platform::input::InputSystem::current().cursor())
{
    touchIds_.fill(kFreeSlot);
    if (!touchApi_.available()) {
        // Without the system's touch support the device stays empty and silent.
        return;
    }
    slateMode_ = touchApi_.slateMode().value_or(false);
    const std::int32_t points = touchPoints < 0 ? 0 : touchPoints;
    for (std::int32_t i = 0; i < points; ++i) {
        HIDPointer pointer(ElementIds::TOUCH_POINTER_FIRST + i, false, true);
        pointer.setActive(false);
        addPointer(pointer);
        addButton(HIDButton(ElementIds::TOUCH_BUTTON_FIRST + i));
    }
    firstSlateButton_ = points;
    addButton(HIDButton(ElementIds::TOUCH_SLATE_MODE_ON));
    addButton(HIDButton(ElementIds::TOUCH_SLATE_MODE_OFF));
    const char* kind = points <= 1 ? "Windows Generic Touch Device" : "Windows Generic Multitouch Device";
    const std::string name = std::string(kind) + " [B" + std::to_string(points + 2) + "N" + std::to_string(points) +
                             "ID" + std::to_string(idBase) + "]";
    setName(qz::string::DynamicString(name.c_str()));
}

std::int32_t WindowsTouchDevice::slotOf(std::uint32_t touchId)
{
    std::int32_t freeSlot = -1;
    for (std::int32_t i = 0; i < MAX_SLOTS; ++i) {
        if (touchIds_[static_cast<std::size_t>(i)] == static_cast<std::int64_t>(touchId)) {
            return i;
        }
        if (freeSlot < 0 && touchIds_[static_cast<std::size_t>(i)] == kFreeSlot) {
            freeSlot = i;
        }
    }
    if (freeSlot >= 0) {
        touchIds_[static_cast<std::size_t>(freeSlot)] = touchId;
    }
    return freeSlot;
}

void WindowsTouchDevice::handleTouch(std::uint32_t count, qz::platform::input::TouchBatch batch)
{
    ScopedLock lock(lock_);
    if (count > 0) {
        std::vector<qz::platform::input::TouchPoint> points(count);
        if (touchApi_.points(batch, points)) {
            for (const qz::platform::input::TouchPoint& point : points) {
                const std::int32_t slot = slotOf(point.id);
                // Slots past the touch points have no elements: such contacts are ignored.
                if (slot < 0 || slot >= getNumberOfPointers()) {
                    continue;
                }
                // A window without a size (minimised, or not laid out yet) has no positions to
                // give: the pointer keeps its last one rather than dividing by zero.
                const bool sized = width_ > 0.0f && height_ > 0.0f;
                if (sized && (point.flags & (TouchFlags::Move | TouchFlags::Down | TouchFlags::Up)) != 0) {
                    std::int32_t px = point.x / 100;
                    std::int32_t py = point.y / 100;
                    cursor_.screenToClient(window_, px, py);
                    setPointerPosition(slot, static_cast<float>(px) / width_, static_cast<float>(py) / height_);
                }
                if ((point.flags & TouchFlags::Up) != 0) {
                    releaseButton(slot);
                    setPointerActive(slot, false);
                    touchIds_[static_cast<std::size_t>(slot)] = kFreeSlot;
                } else if ((point.flags & TouchFlags::Down) != 0) {
                    setPointerActive(slot, true);
                    pressButton(slot);
                }
            }
        }
    }
    touchApi_.close(batch);
}

bool WindowsTouchDevice::hasSlateButtons() const
{
    return getNumberOfButtons() >= firstSlateButton_ + 2;
}

void WindowsTouchDevice::pressSlateButton(std::int32_t index)
{
    if (hasSlateButtons()) {
        pressButton(index);
    }
}

void WindowsTouchDevice::enterSlateMode()
{
    ScopedLock lock(lock_);
    pressSlateButton(firstSlateButton_);
    slateMode_ = true;
}

void WindowsTouchDevice::leaveSlateMode()
{
    ScopedLock lock(lock_);
    pressSlateButton(firstSlateButton_ + 1);
    slateMode_ = false;
}

bool WindowsTouchDevice::isSlateMode() const
{
    ScopedLock lock(lock_);
    return slateMode_;
}

void WindowsTouchDevice::update(float /*seconds*/)
{
    ScopedLock lock(lock_);
    if (isResetRequested()) {
        resetElements();
    }
    // The slate-mode buttons stay pressed for exactly one update.
    if (hasSlateButtons()) {
        releaseButton(firstSlateButton_);
        releaseButton(firstSlateButton_ + 1);
    }
}

} // namespace qz::sys::input::windows
