#include "qz/sys/input/windows/DirectInputManager.h"

#include "platform/input/InputSystem.h"
#include "platform/input/StickApi.h"
#include "qz/sys/input/windows/GamepadIdentification.h"

namespace qz::sys::input::windows {

DirectInputManager::DirectInputManager(void* window, IElementChangeListener* listener, float screenWidth,
                                       float screenHeight, bool createKeyboardAndMouse, bool warpCursor,
                                       bool absoluteMode, bool captureDisabled)
    : window_(window), listener_(listener), screenWidth_(screenWidth), screenHeight_(screenHeight),
      createKeyboardAndMouse_(createKeyboardAndMouse), warpCursor_(warpCursor), absoluteMode_(absoluteMode),
      captureDisabled_(captureDisabled)
{
    initialize();
}

DirectInputManager::~DirectInputManager()
{
    xinputDeviceNames_.clearAndFree();
    mouse_.reset();
    keyboard_.reset();
    joysticks_.clearAndFree();
}

bool DirectInputManager::initialize()
{
    initialized_ = false;
    joysticks_.clear();
    keyboard_.reset();
    directInput_ = true;
    if (!enumerateJoysticks()) {
        return false;
    }
    if (createKeyboardAndMouse_ && !createKeyboardAndMouse()) {
        return false;
    }
    initialized_ = true;
    return true;
}

bool DirectInputManager::enumerateJoysticks()
{
    joysticks_.clear();
    xinputDeviceNames_.clear();
    qz::platform::input::StickApi& sticks = qz::platform::input::InputSystem::current().sticks();
    for (const qz::platform::input::StickDeviceInfo& instance : sticks.enumerate()) {
        if (GamepadIdentification::isXInputDevice(instance.productId)) {
            xinputDeviceNames_.pushBack(qz::string::DynamicString(std::string_view(instance.instanceName)));
            continue;
        }
        // Devices that present themselves as controllers but are read otherwise.
        if (instance.instanceName == "WIRED CONTROLLER" || instance.instanceName == "3Dconnexion KMJ Emulator") {
            continue;
        }
        if (joysticks_.size() >= MAX_JOYSTICKS) {
            continue;
        }
        qz::lang::SharedPointer<DirectInputJoystick> joystick(
            new DirectInputJoystick(FIRST_JOYSTICK_ID + static_cast<std::int32_t>(joysticks_.size()), listener_));
        const qz::platform::input::StickHandle device = sticks.open(instance.instanceId);
        if (device != 0 && joystick->initialize(window_, device, instance)) {
            joysticks_.pushBack(joystick);
        }
    }
    return true;
}

bool DirectInputManager::createKeyboardAndMouse()
{
    qz::platform::input::StickApi& sticks = qz::platform::input::InputSystem::current().sticks();
    const qz::platform::input::StickHandle keyboardDevice = sticks.openSystemKeyboard();
    if (keyboardDevice == 0) {
        return false;
    }
    qz::lang::SharedPointer<DirectInputKeyboard> keyboard(new DirectInputKeyboard(listener_));
    if (!keyboard->initialize(window_, keyboardDevice)) {
        return false;
    }
    const qz::platform::input::StickHandle mouseDevice = sticks.openSystemMouse();
    if (mouseDevice == 0) {
        return false;
    }
    {
        // The mouse is set up (in warp mode that centres the system cursor) and released
        // again: the handler reads the mouse from the window messages.
        DirectInputMouse mouse(listener_, this, screenWidth_, screenHeight_);
        if (!mouse.initialize(window_, mouseDevice, warpCursor_, absoluteMode_, captureDisabled_)) {
            return false;
        }
    }
    keyboard_ = keyboard;
    return true;
}

DirectInputJoystick* DirectInputManager::getJoystick(std::int32_t index) const
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= joysticks_.size()) {
        return nullptr;
    }
    return joysticks_[static_cast<std::uint32_t>(index)].get();
}

void DirectInputManager::setScreenSize(float width, float height)
{
    screenWidth_ = width;
    screenHeight_ = height;
    if (mouse_) {
        mouse_->setScreenSize(width, height);
    }
}

bool DirectInputManager::setMouseCaptured(bool captured)
{
    if (!mouse_) {
        return false;
    }
    return mouse_->setCaptured(captured);
}

std::int32_t DirectInputManager::typeCharacters(std::uint32_t code, std::int32_t repeatCount)
{
    if (!keyboard_) {
        return 0;
    }
    return keyboard_->typeCharacters(code, repeatCount);
}

} // namespace qz::sys::input::windows
