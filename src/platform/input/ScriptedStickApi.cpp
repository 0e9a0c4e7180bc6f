#include "platform/input/ScriptedStickApi.h"

#include <cstring>

namespace qz::platform::input {

std::unique_ptr<StickApi> createScriptedStickApi()
{
    return std::make_unique<ScriptedStickApi>();
}

namespace {

std::string handleText(StickHandle handle)
{
    return std::to_string(handle);
}

} // namespace

ScriptedStickApi::ScriptedStickApi()
{
    Device keyboard;
    keyboard.info.instanceName = "Keyboard";
    keyboard.caps.attached = true;
    keyboard.caps.buttons = 256;
    keyboard.stateBytes.assign(256, 0);
    devices_[SYSTEM_KEYBOARD] = keyboard;
    Device mouse;
    mouse.info.instanceName = "Mouse";
    mouse.caps = StickCaps{true, false, 3, 3, 0};
    mouse.stateBytes.assign(sizeof(MouseState20), 0);
    devices_[SYSTEM_MOUSE] = mouse;
    systemPresent_[SYSTEM_KEYBOARD] = true;
    systemPresent_[SYSTEM_MOUSE] = true;
}

int ScriptedStickApi::addController(const std::string& name, std::uint32_t productWord,
                                    const std::vector<StickObject>& objects)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const int key = controllers_++;
    Device device;
    device.info.instanceId[0] = static_cast<std::uint8_t>(key + 1);
    device.info.instanceId[15] = 0x5C;
    for (int i = 0; i < 4; ++i) {
        device.info.productId[i] = static_cast<std::uint8_t>(productWord >> (8 * i));
    }
    device.info.instanceName = name;
    device.info.productName = name;
    device.objects = objects;
    device.caps.attached = true;
    for (const StickObject& object : objects) {
        switch (object.kind) {
        case StickObjectKind::Axis:
            ++device.caps.axes;
            device.ranges[object.instance] = {-16777216, 16777216};
            break;
        case StickObjectKind::Button:
            ++device.caps.buttons;
            break;
        case StickObjectKind::POVHat:
            ++device.caps.povHats;
            break;
        }
    }
    JoystickState80 rest{};
    std::memset(rest.povs, 0xFF, sizeof(rest.povs));
    device.stateBytes.assign(reinterpret_cast<const std::uint8_t*>(&rest),
                             reinterpret_cast<const std::uint8_t*>(&rest) + sizeof(rest));
    devices_[key] = device;
    return key;
}

void ScriptedStickApi::setSystemDevicePresent(int key, bool present)
{
    std::lock_guard<std::mutex> lock(mutex_);
    systemPresent_[key] = present;
}

ScriptedStickApi::Device& ScriptedStickApi::device(int key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_[key];
}

void ScriptedStickApi::setJoystickState(int key, const JoystickState80& state)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Device& d = devices_[key];
    d.stateBytes.assign(reinterpret_cast<const std::uint8_t*>(&state),
                        reinterpret_cast<const std::uint8_t*>(&state) + sizeof(state));
}

void ScriptedStickApi::setKeyState(int scan, bool held)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (scan >= 0 && scan < 256) {
        devices_[SYSTEM_KEYBOARD].stateBytes[static_cast<std::size_t>(scan)] = held ? 0x80 : 0x00;
    }
}

void ScriptedStickApi::setMouseState(const MouseState20& state)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Device& d = devices_[SYSTEM_MOUSE];
    d.stateBytes.assign(reinterpret_cast<const std::uint8_t*>(&state),
                        reinterpret_cast<const std::uint8_t*>(&state) + sizeof(state));
}

void ScriptedStickApi::pushRecord(int key, StickRecord record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    devices_[key].records.push_back(record);
}

void ScriptedStickApi::pushStateResult(int key, StickResult result)
{
    std::lock_guard<std::mutex> lock(mutex_);
    devices_[key].stateResults.push_back(result);
}

void ScriptedStickApi::pushBufferedResult(int key, StickResult result)
{
    std::lock_guard<std::mutex> lock(mutex_);
    devices_[key].bufferedResults.push_back(result);
}

int ScriptedStickApi::keyOf(StickHandle handle) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = handles_.find(handle);
    return it != handles_.end() ? it->second : 0x7fffffff;
}

ScriptedStickApi::Device* ScriptedStickApi::find(StickHandle handle)
{
    const auto it = handles_.find(handle);
    if (it == handles_.end()) {
        return nullptr;
    }
    const auto device = devices_.find(it->second);
    return device != devices_.end() ? &device->second : nullptr;
}

std::vector<StickDeviceInfo> ScriptedStickApi::enumerate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::enumerate - ");
    std::vector<StickDeviceInfo> list;
    for (int key = 0; key < controllers_; ++key) {
        list.push_back(devices_[key].info);
    }
    return list;
}

StickHandle ScriptedStickApi::openKey(int key, const char* what)
{
    log_.add(std::string("StickApi::open - ") + what);
    const auto it = devices_.find(key);
    if (it == devices_.end() || it->second.failOpen) {
        return 0;
    }
    if (key < 0 && !systemPresent_[key]) {
        return 0;
    }
    const StickHandle handle = nextHandle_++;
    handles_[handle] = key;
    return handle;
}

StickHandle ScriptedStickApi::open(const std::uint8_t (&instanceId)[16])
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (int key = 0; key < controllers_; ++key) {
        if (std::memcmp(devices_[key].info.instanceId, instanceId, 16) == 0) {
            return openKey(key, devices_[key].info.instanceName.c_str());
        }
    }
    log_.add("StickApi::open - unknown");
    return 0;
}

StickHandle ScriptedStickApi::openSystemKeyboard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return openKey(SYSTEM_KEYBOARD, "keyboard");
}

StickHandle ScriptedStickApi::openSystemMouse()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return openKey(SYSTEM_MOUSE, "mouse");
}

void ScriptedStickApi::close(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::close - " + handleText(device));
    if (Device* d = find(device)) {
        d->acquired = false;
    }
    handles_.erase(device);
}

bool ScriptedStickApi::setFormat(StickHandle device, StickFormat format)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::setFormat - " + handleText(device) + " " + std::to_string(static_cast<int>(format)));
    Device* d = find(device);
    if (d == nullptr || d->failFormat) {
        return false;
    }
    d->format = format;
    if (d->stateBytes.size() != StickApi::stateSize(format)) {
        d->stateBytes.assign(StickApi::stateSize(format), 0);
    }
    return true;
}

bool ScriptedStickApi::setCooperation(StickHandle device, bool exclusive, bool foreground)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::setCooperation - " + handleText(device) + (exclusive ? " exclusive" : " shared") +
             (foreground ? " foreground" : " background"));
    Device* d = find(device);
    if (d == nullptr || d->failCooperation) {
        return false;
    }
    d->exclusive = exclusive;
    d->foreground = foreground;
    return true;
}

bool ScriptedStickApi::caps(StickHandle device, StickCaps& caps)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::caps - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr || d->failCaps) {
        return false;
    }
    caps = d->caps;
    return true;
}

bool ScriptedStickApi::objects(StickHandle device, std::vector<StickObject>& objects)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::objects - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr || d->failObjects) {
        return false;
    }
    objects = d->objects;
    return true;
}

bool ScriptedStickApi::axisRange(StickHandle device, std::int32_t slot, std::int32_t& min, std::int32_t& max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::axisRange - " + handleText(device) + " " + std::to_string(slot));
    Device* d = find(device);
    if (d == nullptr) {
        return false;
    }
    const auto it = d->ranges.find(slot);
    if (it == d->ranges.end()) {
        return false;
    }
    min = it->second.first;
    max = it->second.second;
    return true;
}

bool ScriptedStickApi::setAxisRange(StickHandle device, std::int32_t slot, std::int32_t min, std::int32_t max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::setAxisRange - " + handleText(device) + " " + std::to_string(slot) + " " +
             std::to_string(min) + " " + std::to_string(max));
    return find(device) != nullptr;
}

bool ScriptedStickApi::setDeadZone(StickHandle device, std::int32_t deadZone)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::setDeadZone - " + handleText(device) + " " + std::to_string(deadZone));
    return find(device) != nullptr;
}

bool ScriptedStickApi::setBufferSize(StickHandle device, std::uint32_t events)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::setBufferSize - " + handleText(device) + " " + std::to_string(events));
    Device* d = find(device);
    if (d == nullptr || d->failBufferSize) {
        return false;
    }
    d->bufferRequested = events < d->maxBuffer ? events : d->maxBuffer;
    return true;
}

bool ScriptedStickApi::bufferSize(StickHandle device, std::uint32_t& events)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::bufferSize - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr || d->failBufferSize) {
        return false;
    }
    events = d->bufferRequested;
    return true;
}

bool ScriptedStickApi::acquire(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::acquire - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr || d->failAcquire) {
        return false;
    }
    d->acquired = true;
    return true;
}

bool ScriptedStickApi::unacquire(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::unacquire - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr) {
        return false;
    }
    d->acquired = false;
    return true;
}

bool ScriptedStickApi::poll(StickHandle device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::poll - " + handleText(device));
    return find(device) != nullptr;
}

StickResult ScriptedStickApi::state(StickHandle device, void* bytes, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::state - " + handleText(device));
    Device* d = find(device);
    if (d == nullptr || !d->format || size != StickApi::stateSize(*d->format)) {
        return StickResult::Failed;
    }
    if (!d->stateResults.empty()) {
        const StickResult result = d->stateResults.front();
        d->stateResults.pop_front();
        if (result != StickResult::Ok) {
            if (result == StickResult::NotAcquired || result == StickResult::InputLost) {
                d->acquired = false;
            }
            return result;
        }
    }
    if (!d->acquired) {
        return StickResult::NotAcquired;
    }
    std::memcpy(bytes, d->stateBytes.data(), size);
    return StickResult::Ok;
}

StickResult ScriptedStickApi::buffered(StickHandle device, std::vector<StickRecord>& records,
                                       std::uint32_t maxRecords)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.add("StickApi::buffered - " + handleText(device));
    records.clear();
    Device* d = find(device);
    if (d == nullptr) {
        return StickResult::Failed;
    }
    StickResult result = StickResult::Ok;
    if (!d->bufferedResults.empty()) {
        result = d->bufferedResults.front();
        d->bufferedResults.pop_front();
        if (result == StickResult::NotAcquired || result == StickResult::InputLost) {
            d->acquired = false;
            return result;
        }
        if (result == StickResult::Failed) {
            return result;
        }
    } else if (!d->acquired) {
        return StickResult::NotAcquired;
    }
    while (!d->records.empty() && records.size() < maxRecords) {
        records.push_back(d->records.front());
        d->records.pop_front();
    }
    return result;
}

} // namespace qz::platform::input
