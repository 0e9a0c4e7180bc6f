#include "qz/sys/input/windows/DirectInputJoystick.h"

#include "platform/input/InputSystem.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qz::sys::input::windows {

namespace {

using qz::platform::input::JoystickState80;
using qz::platform::input::StickObject;
using qz::platform::input::StickObjectKind;
using qz::platform::input::StickRecord;
using qz::platform::input::StickResult;

/// The identifier of elements the device did not claim; they are removed after initialize.
constexpr std::int32_t PLACEHOLDER = -2;

/// The POV value of a state field: centred whenever the low word is 0xFFFF.
std::int32_t povValue(std::uint32_t raw)
{
    return (raw & 0xFFFFu) == 0xFFFFu ? -1 : static_cast<std::int32_t>(raw);
}

void appendPart(std::string& text, std::uint32_t value, int hexDigits)
{
    char buffer[16];
    if (value == 0) {
        text.append(static_cast<std::size_t>(hexDigits), '0');
        return;
    }
    std::snprintf(buffer, sizeof(buffer), "%X", value);
    text += buffer;
}

} // namespace

DirectInputJoystick::DirectInputJoystick(std::int32_t id, IElementChangeListener* listener)
    : BasicHID(listener), sticks_(qz::platform::input::InputSystem::current().sticks()), id_(id)
{
    for (int i = 0; i < qz::platform::input::StickApi::AXIS_SLOTS; ++i) {
        addAxis(HIDAxis(PLACEHOLDER, AXIS_RANGE, -AXIS_RANGE, 0, false));
    }
    for (int i = 0; i < qz::platform::input::StickApi::BUTTON_SLOTS; ++i) {
        addButton(HIDButton(PLACEHOLDER));
    }
    for (int i = 0; i < qz::platform::input::StickApi::POV_SLOTS; ++i) {
        addPOVHat(HIDPOVHat(PLACEHOLDER));
    }
    axisMap_.resize(qz::platform::input::StickApi::AXIS_SLOTS, NO_ELEMENT);
    buttonMap_.resize(qz::platform::input::StickApi::BUTTON_SLOTS, NO_ELEMENT);
    povMap_.resize(qz::platform::input::StickApi::POV_SLOTS, NO_ELEMENT);
}

DirectInputJoystick::~DirectInputJoystick()
{
    sticks_.close(device_);
}

std::string DirectInputJoystick::guidText(const std::uint8_t (&g)[16])
{
    const std::uint32_t data1 = static_cast<std::uint32_t>(g[0]) | static_cast<std::uint32_t>(g[1]) << 8 |
                                static_cast<std::uint32_t>(g[2]) << 16 | static_cast<std::uint32_t>(g[3]) << 24;
    const std::uint32_t data2 = static_cast<std::uint32_t>(g[4]) | static_cast<std::uint32_t>(g[5]) << 8;
    const std::uint32_t data3 = static_cast<std::uint32_t>(g[6]) | static_cast<std::uint32_t>(g[7]) << 8;
    std::string text;
    appendPart(text, data1, 8);
    text += '-';
    appendPart(text, data2, 4);
    text += '-';
    appendPart(text, data3, 4);
    text += '-';
    for (int i = 8; i < 10; ++i) {
        appendPart(text, g[i], 2);
    }
    text += '-';
    for (int i = 10; i < 16; ++i) {
        appendPart(text, g[i], 2);
    }
    return text;
}

bool DirectInputJoystick::initialize(void*, qz::platform::input::StickHandle device,
                                     const qz::platform::input::StickDeviceInfo& instance)
{
    std::memcpy(instanceGuid_, instance.instanceId, sizeof(instanceGuid_));
    device_ = device;

    std::string name = instance.productName;
    for (char& c : name) {
        if (c == '+' || c == '[' || c == ']') {
            c = ' ';
        }
    }
    name += " [" + guidText(instance.productId) + "ID" + std::to_string(id_ - 3000) + "]";
    setName(qz::string::DynamicString(std::string_view(name)));

    if (!sticks_.setFormat(device_, qz::platform::input::StickFormat::Joystick80)) {
        return false;
    }
    sticks_.setCooperation(device_, true, true);
    qz::platform::input::StickCaps caps;
    if (!sticks_.caps(device_, caps)) {
        return false;
    }
    forceFeedback_ = caps.forceFeedback;
    for (std::int32_t slot = 0; slot < qz::platform::input::StickApi::AXIS_SLOTS; ++slot) {
        sticks_.setAxisRange(device_, slot, -AXIS_RANGE, AXIS_RANGE);
    }
    sticks_.setDeadZone(device_, 0);

    std::vector<StickObject> objects;
    if (!sticks_.objects(device_, objects)) {
        return false;
    }
    for (const StickObject& object : objects) {
        const std::int32_t n = object.instance;
        if (n < 0) {
            continue;
        }
        switch (object.kind) {
        case StickObjectKind::Axis:
            if (n <= 7) {
                std::int32_t min = -AXIS_RANGE;
                std::int32_t max = AXIS_RANGE;
                if (!sticks_.axisRange(device_, n, min, max)) {
                    min = -AXIS_RANGE;
                    max = AXIS_RANGE;
                }
                const auto centre = static_cast<std::int32_t>((static_cast<std::int64_t>(min) + max) / 2);
                // Y, RY and RZ grow downwards on the device; the engine's axes grow upwards.
                const bool inverted = n == 1 || n == 4 || n == 5;
                HIDAxis axis(ElementIds::DI_AXIS_FIRST + n, max, min, centre, inverted);
                axis.setDeadZone(0.15f);
                getMutableAxis(n) = axis;
                axisMap_[static_cast<std::uint32_t>(n)] = n;
            }
            break;
        case StickObjectKind::POVHat:
            if (n <= 3) {
                getMutablePOVHat(n) = HIDPOVHat(ElementIds::DI_POV_HAT_FIRST + n);
                povMap_[static_cast<std::uint32_t>(n)] = n;
            }
            break;
        case StickObjectKind::Button:
            if (n < 32) {
                getMutableButton(n) = HIDButton(ElementIds::DI_BUTTON_FIRST + n);
                buttonMap_[static_cast<std::uint32_t>(n)] = n;
            }
            break;
        }
    }
    rebuildMaps();

    // The device reports Z, RX and RY one slot off from what the engine calls them.
    if (axisMap_[2] != NO_ELEMENT && axisMap_[3] != NO_ELEMENT && axisMap_[4] != NO_ELEMENT) {
        const std::int32_t oldZ = axisMap_[2];
        axisMap_[2] = axisMap_[3];
        axisMap_[3] = axisMap_[4];
        axisMap_[4] = oldZ;
    }

    sticks_.setBufferSize(device_, REQUESTED_BUFFER);
    std::uint32_t accepted = 0;
    if (!sticks_.bufferSize(device_, accepted)) {
        return false;
    }
    bufferSize_ = accepted;
    buffer_.clear();
    if (bufferSize_ != 0) {
        buffer_.reserve(bufferSize_);
    }
    dataOk_ = true;
    return true;
}

void DirectInputJoystick::rebuildMaps()
{
    auto removePlaceholders = [](auto& elements) {
        for (auto* it = elements.begin(); it != nullptr && it != elements.end();) {
            if (it->getId() == PLACEHOLDER) {
                it = elements.erase(it);
            } else {
                ++it;
            }
        }
    };
    removePlaceholders(axes());
    removePlaceholders(buttons());
    removePlaceholders(povHats());

    for (std::uint32_t i = 0; i < axisMap_.size(); ++i) {
        axisMap_[i] = NO_ELEMENT;
    }
    for (std::uint32_t i = 0; i < buttonMap_.size(); ++i) {
        buttonMap_[i] = NO_ELEMENT;
    }
    for (std::uint32_t i = 0; i < povMap_.size(); ++i) {
        povMap_[i] = NO_ELEMENT;
    }
    for (std::int32_t i = 0; i < getNumberOfAxises(); ++i) {
        axisMap_[static_cast<std::uint32_t>(getAxis(i).getId() - ElementIds::DI_AXIS_FIRST)] = i;
    }
    for (std::int32_t i = 0; i < getNumberOfButtons(); ++i) {
        buttonMap_[static_cast<std::uint32_t>(getButton(i).getId() - ElementIds::DI_BUTTON_FIRST)] = i;
    }
    for (std::int32_t i = 0; i < getNumberOfPOVHats(); ++i) {
        povMap_[static_cast<std::uint32_t>(getPOVHat(i).getId() - ElementIds::DI_POV_HAT_FIRST)] = i;
    }
}

bool DirectInputJoystick::isConnected() const
{
    return device_ != 0 && sticks_.acquire(device_);
}

void DirectInputJoystick::update(float)
{
    if (isResetRequested()) {
        resetElements();
    }
    sticks_.poll(device_);
    if (bufferSize_ != 0 && dataOk_) {
        readBuffered();
    } else {
        readImmediate();
    }
}

void DirectInputJoystick::readImmediate()
{
    JoystickState80 state{};
    if (sticks_.state(device_, &state, sizeof(state)) != StickResult::Ok) {
        sticks_.acquire(device_);
        if (sticks_.state(device_, &state, sizeof(state)) != StickResult::Ok) {
            dataOk_ = false;
            return;
        }
        dataOk_ = true;
    }
    applyState(state);
}

void DirectInputJoystick::applyState(const JoystickState80& state)
{
    for (std::uint32_t slot = 0; slot < 8; ++slot) {
        if (axisMap_[slot] != NO_ELEMENT) {
            setAxisValue(axisMap_[slot], state.axes[slot]);
        }
    }
    for (std::uint32_t slot = 0; slot < 4; ++slot) {
        if (povMap_[slot] != NO_ELEMENT) {
            setPOVHatValue(povMap_[slot], povValue(state.povs[slot]));
        }
    }
    for (std::uint32_t slot = 0; slot < 32; ++slot) {
        if (buttonMap_[slot] != NO_ELEMENT) {
            setButtonState(buttonMap_[slot], state.buttons[slot] != 0);
        }
    }
}

void DirectInputJoystick::readBuffered()
{
    const StickResult result = sticks_.buffered(device_, buffer_, bufferSize_);
    switch (result) {
    case StickResult::Ok:
        break;
    case StickResult::Overflow:
        // Events were lost: the whole state is the only trustworthy answer.
        readImmediate();
        return;
    case StickResult::NotAcquired:
    case StickResult::InputLost:
        if (sticks_.acquire(device_)) {
            dataOk_ = true;
            readImmediate();
        } else {
            dataOk_ = false;
        }
        return;
    case StickResult::Failed:
        dataOk_ = false;
        return;
    }
    for (const StickRecord& record : buffer_) {
        if (record.offset <= 28) {
            const std::int32_t index = axisMap_[record.offset / 4];
            if (index != NO_ELEMENT) {
                setAxisValue(index, static_cast<std::int32_t>(record.data));
            }
        } else if (record.offset >= 32 && record.offset <= 44) {
            const std::int32_t index = povMap_[(record.offset - 32) / 4];
            if (index != NO_ELEMENT) {
                setPOVHatValue(index, povValue(record.data));
            }
        } else if (record.offset >= 48 && record.offset <= 79) {
            const std::int32_t index = buttonMap_[record.offset - 48];
            if (index != NO_ELEMENT) {
                if (record.data != 0) {
                    pressButton(index);
                } else {
                    releaseButton(index);
                }
            }
        }
    }
}

} // namespace qz::sys::input::windows
