#include "platform/input/sdl/SdlStickApi.h"

#include "platform/input/sdl/SdlScanCodes.h"

#include <SDL.h>

#include <cstring>

namespace qz::platform::input {

std::unique_ptr<StickApi> createSdlStickApi()
{
    return std::make_unique<SdlStickApi>();
}

namespace {

constexpr std::int32_t AXIS_RANGE = 16777216;

/// SDL's hat bits as hundredths of a degree clockwise from up; centred is all ones.
std::uint32_t povOfHat(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFFFFFFu;
    }
}

/// An SDL axis (-32768..32767) over the stick range, scaled the way the device would.
std::int32_t scaledAxis(Sint16 value, std::int32_t min, std::int32_t max)
{
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    return static_cast<std::int32_t>(min + (static_cast<std::int64_t>(value) + 32768) * span / 65535);
}

} // namespace

SdlStickApi::SdlStickApi()
{
    Device keyboard;
    keyboard.info.instanceName = "Keyboard";
    devices_[KEYBOARD] = keyboard;
    Device mouse;
    mouse.info.instanceName = "Mouse";
    mouse.buttons = 5;
    mouse.axes = 3;
    devices_[MOUSE] = mouse;
}

SdlStickApi::~SdlStickApi()
{
    for (auto& [key, device] : devices_) {
        if (device.joystick != nullptr) {
            SDL_JoystickClose(static_cast<SDL_Joystick*>(device.joystick));
        }
    }
}

void SdlStickApi::addJoystick(int deviceIndex)
{
    if (SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (devices_.count(instance) != 0 && devices_[instance].present) {
            return;
        }
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) {
        return;
    }
    Device device;
    device.joystick = joystick;
    // The instance id carries SDL's instance number and a marker byte.
    std::memcpy(device.info.instanceId, &instance, sizeof(instance));
    device.info.instanceId[15] = 0x5D;
    const std::uint32_t word = static_cast<std::uint32_t>(SDL_JoystickGetProduct(joystick)) << 16 |
                               SDL_JoystickGetVendor(joystick);
    for (int i = 0; i < 4; ++i) {
        device.info.productId[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    const char* name = SDL_JoystickName(joystick);
    device.info.instanceName = name != nullptr ? name : "";
    device.info.productName = device.info.instanceName;
    const int axes = SDL_JoystickNumAxes(joystick);
    const int buttons = SDL_JoystickNumButtons(joystick);
    const int hats = SDL_JoystickNumHats(joystick);
    device.axes = axes < 0 ? 0 : (axes > 8 ? 8 : axes);
    device.buttons = buttons < 0 ? 0 : (buttons > 32 ? 32 : buttons);
    device.hats = hats < 0 ? 0 : (hats > 4 ? 4 : hats);
    for (auto& range : device.ranges) {
        range[0] = -AXIS_RANGE;
        range[1] = AXIS_RANGE;
    }
    for (std::uint32_t& pov : device.joystickState.povs) {
        pov = 0xFFFFFFFFu;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    devices_[instance] = device;
}

void SdlStickApi::removeJoystick(std::int32_t instance)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = devices_.find(instance);
    if (it == devices_.end() || it->second.joystick == nullptr) {
        return;
    }
    SDL_JoystickClose(static_cast<SDL_Joystick*>(it->second.joystick));
    it->second.joystick = nullptr;
    it->second.present = false;
}

void SdlStickApi::record(std::int32_t device, std::uint32_t offset, std::uint32_t data)
{
    for (auto& [id, handle] : handles_) {
        if (handle.device != device || handle.bufferSize == 0 || !handle.acquired) {
            continue;
        }
        if (handle.records.size() >= handle.bufferSize) {
            handle.overflowed = true;
            continue;
        }
        handle.records.push_back(StickRecord{offset, data});
    }
}

void SdlStickApi::onSdlEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
    case SDL_JOYDEVICEADDED:
        addJoystick(event.jdevice.which);
        return;
    case SDL_JOYDEVICEREMOVED:
        removeJoystick(event.jdevice.which);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool pause = false;
        const sdl::Set1Key key = sdl::toSet1(event.key.keysym.scancode, &pause);
        if (key.scan == 0) {
            return;
        }
        const std::size_t index = pause ? 197u : key.scan + (key.extended ? 128u : 0u);
        if (index >= 256) {
            return;
        }
        const std::uint8_t value = event.type == SDL_KEYDOWN ? 0x80 : 0x00;
        std::lock_guard<std::mutex> lock(mutex_);
        devices_[KEYBOARD].keys[index] = value;
        return;
    }
    case SDL_MOUSEMOTION: {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_[MOUSE].mouse.x += event.motion.xrel;
        devices_[MOUSE].mouse.y += event.motion.yrel;
        return;
    }
    case SDL_MOUSEWHEEL: {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_[MOUSE].mouse.z += event.wheel.y * 120;
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL numbers left, middle, right, X1, X2; the state orders left, right, middle.
        static const int ORDER[] = {-1, 0, 2, 1, 3, 4};
        if (event.button.button >= 1 && event.button.button <= 5) {
            std::lock_guard<std::mutex> lock(mutex_);
            devices_[MOUSE].mouse.buttons[ORDER[event.button.button]] =
                event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0x00;
        }
        return;
    }
    default:
        return;
    }
}

void SdlStickApi::onSdlPump()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [key, device] : devices_) {
        auto* joystick = static_cast<SDL_Joystick*>(device.joystick);
        if (joystick == nullptr) {
            continue;
        }
        JoystickState80& state = device.joystickState;
        for (int i = 0; i < device.axes; ++i) {
            const std::int32_t value = scaledAxis(SDL_JoystickGetAxis(joystick, i), device.ranges[i][0],
                                                  device.ranges[i][1]);
            if (value != state.axes[i]) {
                state.axes[i] = value;
                record(key, static_cast<std::uint32_t>(i) * 4u, static_cast<std::uint32_t>(value));
            }
        }
        for (int i = 0; i < device.hats; ++i) {
            const std::uint32_t value = povOfHat(SDL_JoystickGetHat(joystick, i));
            if (value != state.povs[i]) {
                state.povs[i] = value;
                record(key, 32u + static_cast<std::uint32_t>(i) * 4u, value);
            }
        }
        for (int i = 0; i < device.buttons; ++i) {
            const std::uint8_t value = SDL_JoystickGetButton(joystick, i) != 0 ? 0x80 : 0x00;
            if (value != state.buttons[i]) {
                state.buttons[i] = value;
                record(key, 48u + static_cast<std::uint32_t>(i), value);
            }
        }
    }
}

SdlStickApi::Handle* SdlStickApi::find(StickHandle handle)
{
    const auto it = handles_.find(handle);
    return it != handles_.end() ? &it->second : nullptr;
}

SdlStickApi::Device* SdlStickApi::deviceOf(StickHandle handle)
{
    Handle* h = find(handle);
    if (h == nullptr) {
        return nullptr;
    }
    const auto it = devices_.find(h->device);
    return it != devices_.end() ? &it->second : nullptr;
}

std::vector<StickDeviceInfo> SdlStickApi::enumerate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<StickDeviceInfo> list;
    for (const auto& [key, device] : devices_) {
        if (key >= 0 && device.present) {
            list.push_back(device.info);
        }
    }
    return list;
}

StickHandle SdlStickApi::open(const std::uint8_t (&instanceId)[16])
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [key, device] : devices_) {
        if (key >= 0 && device.present && std::memcmp(device.info.instanceId, instanceId, 16) == 0) {
            const StickHandle handle = nextHandle_++;
            handles_[handle].device = key;
            return handle;
        }
    }
    return 0;
}

StickHandle SdlStickApi::openSystemKeyboard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    const StickHandle handle = nextHandle_++;
    handles_[handle].device = KEYBOARD;
    return handle;
}

StickHandle SdlStickApi::openSystemMouse()
{
    std::lock_guard<std::mutex> lock(mutex_);
    const StickHandle handle = nextHandle_++;
    handles_[handle].device = MOUSE;
    return handle;
}

void SdlStickApi::close(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    handles_.erase(device);
}

bool SdlStickApi::setFormat(StickHandle device, StickFormat format)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    if (handle == nullptr) {
        return false;
    }
    const bool fits = handle->device == KEYBOARD   ? format == StickFormat::Keyboard256
                      : handle->device == MOUSE ? format == StickFormat::Mouse20
                                                : format == StickFormat::Joystick80;
    if (!fits) {
        return false;
    }
    handle->format = format;
    handle->formatSet = true;
    return true;
}

bool SdlStickApi::setCooperation(StickHandle device, bool, bool)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return find(device) != nullptr;
}

bool SdlStickApi::caps(StickHandle device, StickCaps& caps)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Device* d = deviceOf(device);
    if (d == nullptr) {
        return false;
    }
    caps = StickCaps{d->present, false, d->axes, d->buttons, d->hats};
    return true;
}

bool SdlStickApi::objects(StickHandle device, std::vector<StickObject>& objects)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Device* d = deviceOf(device);
    if (d == nullptr) {
        return false;
    }
    objects.clear();
    for (int i = 0; i < d->axes; ++i) {
        objects.push_back({StickObjectKind::Axis, i});
    }
    for (int i = 0; i < d->buttons; ++i) {
        objects.push_back({StickObjectKind::Button, i});
    }
    for (int i = 0; i < d->hats; ++i) {
        objects.push_back({StickObjectKind::POVHat, i});
    }
    return true;
}

bool SdlStickApi::axisRange(StickHandle device, std::int32_t slot, std::int32_t& min, std::int32_t& max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Device* d = deviceOf(device);
    if (d == nullptr || slot < 0 || slot >= d->axes) {
        return false;
    }
    min = d->ranges[slot][0];
    max = d->ranges[slot][1];
    return true;
}

bool SdlStickApi::setAxisRange(StickHandle device, std::int32_t slot, std::int32_t min, std::int32_t max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Device* d = deviceOf(device);
    if (d == nullptr || slot < 0 || slot >= 8 || min >= max) {
        return false;
    }
    d->ranges[slot][0] = min;
    d->ranges[slot][1] = max;
    return true;
}

bool SdlStickApi::setDeadZone(StickHandle device, std::int32_t)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return find(device) != nullptr;
}

bool SdlStickApi::setBufferSize(StickHandle device, std::uint32_t events)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    if (handle == nullptr) {
        return false;
    }
    handle->bufferSize = events < MAX_BUFFER ? events : MAX_BUFFER;
    return true;
}

bool SdlStickApi::bufferSize(StickHandle device, std::uint32_t& events)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    if (handle == nullptr) {
        return false;
    }
    events = handle->bufferSize;
    return true;
}

bool SdlStickApi::acquire(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    const Device* d = deviceOf(device);
    if (handle == nullptr || d == nullptr || !d->present) {
        return false;
    }
    handle->acquired = true;
    return true;
}

bool SdlStickApi::unacquire(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    if (handle == nullptr) {
        return false;
    }
    handle->acquired = false;
    handle->records.clear();
    return true;
}

bool SdlStickApi::poll(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return find(device) != nullptr;
}

StickResult SdlStickApi::state(StickHandle device, void* bytes, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Handle* handle = find(device);
    Device* d = deviceOf(device);
    if (handle == nullptr || d == nullptr || !handle->formatSet || size != StickApi::stateSize(handle->format)) {
        return StickResult::Failed;
    }
    if (const StickResult readiness = checkReadable(*handle, *d); readiness != StickResult::Ok) {
        return readiness;
    }
    switch (handle->format) {
    case StickFormat::Joystick80:
        std::memcpy(bytes, &d->joystickState, size);
        break;
    case StickFormat::Keyboard256:
        std::memcpy(bytes, d->keys, size);
        break;
    case StickFormat::Mouse20:
        // Movement and wheel are relative: a read takes what gathered since the last one.
        std::memcpy(bytes, &d->mouse, size);
        d->mouse.x = 0;
        d->mouse.y = 0;
        d->mouse.z = 0;
        break;
    }
    return StickResult::Ok;
}

StickResult SdlStickApi::checkReadable(Handle& handle, const Device& device)
{
    if (!device.present) {
        handle.acquired = false;
        return StickResult::InputLost;
    }
    return handle.acquired ? StickResult::Ok : StickResult::NotAcquired;
}

StickResult SdlStickApi::buffered(StickHandle device, std::vector<StickRecord>& records, std::uint32_t maxRecords)
{
    std::lock_guard<std::mutex> lock(mutex_);
    records.clear();
    Handle* handle = find(device);
    const Device* d = deviceOf(device);
    if (handle == nullptr || d == nullptr) {
        return StickResult::Failed;
    }
    if (const StickResult readiness = checkReadable(*handle, *d); readiness != StickResult::Ok) {
        return readiness;
    }
    if (handle->overflowed) {
        handle->overflowed = false;
        handle->records.clear();
        return StickResult::Overflow;
    }
    while (!handle->records.empty() && records.size() < maxRecords) {
        records.push_back(handle->records.front());
        handle->records.pop_front();
    }
    return StickResult::Ok;
}

} // namespace qz::platform::input
