#pragma once

#include "qz/sys/input/HIDAxis.h"
#include "qz/sys/input/HIDButton.h"
#include "qz/sys/input/HIDCharacterInput.h"
#include "qz/sys/input/HIDPOVHat.h"
#include "qz/sys/input/HIDPointer.h"
#include "qz/sys/input/HIDWheel.h"
#include "qz/sys/input/IElementChangeListener.h"
#include "qz/sys/input/IHumanInputDevice.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz::sys::input::test {

/// One reported change: its kind, the device id, the element id and the element's value
/// as the listener saw it (raw axis value, 0/1 button, POV value, wheel delta, character
/// code; pointers keep x and y and their active flag).
struct ElementChange
{
    ElementChange(char kind_, std::int32_t device_, std::int32_t element_, std::int32_t value_, float x_ = 0.0f,
                  float y_ = 0.0f)
        : kind(kind_), device(device_), element(element_), value(value_), x(x_), y(y_)
    {
    }

    char kind;
    std::int32_t device;
    std::int32_t element;
    std::int32_t value;
    float x = 0.0f;
    float y = 0.0f;
    std::thread::id thread;

    bool operator==(const ElementChange& o) const
    {
        return kind == o.kind && device == o.device && element == o.element && value == o.value;
    }
};

/// Keeps every element change, from any thread, under a lock of its own, as the controller
/// layer's listener does.
class RecordingElementListener : public IElementChangeListener
{
public:
    void axisChanged(IHumanInputDevice& device, const HIDAxis& axis) override
    {
        keep({'A', device.getId(), axis.getId(), axis.getValue()});
    }
    void buttonChanged(IHumanInputDevice& device, const HIDButton& button) override
    {
        keep({'B', device.getId(), button.getId(), button.isPressed() ? 1 : 0});
    }
    void characterInput(IHumanInputDevice& device, const HIDCharacterInput& input) override
    {
        keep({'C', device.getId(), input.getId(), input.getCode()});
    }
    void pointerChanged(IHumanInputDevice& device, const HIDPointer& pointer) override
    {
        keep({'P', device.getId(), pointer.getId(), pointer.isActive() ? 1 : 0, pointer.getX(), pointer.getY()});
    }
    void povHatChanged(IHumanInputDevice& device, const HIDPOVHat& hat) override
    {
        keep({'H', device.getId(), hat.getId(), hat.getValue()});
    }
    void wheelChanged(IHumanInputDevice& device, const HIDWheel& wheel) override
    {
        keep({'W', device.getId(), wheel.getId(), wheel.getDelta()});
    }

    std::vector<ElementChange> changes() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return changes_;
    }

    /// The changes of one kind, in order.
    std::vector<ElementChange> changes(char kind) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<ElementChange> picked;
        for (const ElementChange& c : changes_) {
            if (c.kind == kind) {
                picked.push_back(c);
            }
        }
        return picked;
    }

    std::size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return changes_.size();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.clear();
    }

private:
    void keep(ElementChange change)
    {
        change.thread = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.push_back(change);
    }

    mutable std::mutex mutex_;
    std::vector<ElementChange> changes_;
};

} // namespace qz::sys::input::test
