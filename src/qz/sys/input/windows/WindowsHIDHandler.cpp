#include "qz/sys/input/windows/WindowsHIDHandler.h"

#include "platform/input/CursorApi.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/window/Message.h"
#include "platform/window/MessageHook.h"
#include "qz/sys/input/steam/SteamControllerManager.h"
#include "qz/sys/input/steam/SteamOnscreenKeyboard.h"
#include "qz/sys/input/windows/DirectInputManager.h"
#include "qz/sys/input/windows/KeyState.h"
#include "qz/sys/input/windows/KeyboardLayoutNames.h"
#include "qz/sys/input/windows/RawInputManager.h"
#include "qz/sys/input/windows/SystemCursor.h"
#include "qz/sys/input/windows/WindowsMessageDeviceManager.h"
#include "qz/sys/input/windows/XInputManager.h"
#include "qz/sys/thread/Mutex.h"

namespace qz::sys::input::windows {

using qz::platform::input::InputSystem;
using qz::platform::window::Message;
using qz::platform::window::MessageKind;
using qz::sys::input::steam::SteamControllerManager;
using qz::sys::input::steam::SteamOnscreenKeyboard;
using qz::sys::thread::ScopedLock;
namespace DeviceEvent = qz::platform::window::DeviceEvent;

namespace {

/// Held while a window message is handled and while a handler changes its families, so
/// that no message reaches a family that is being replaced or released.
qz::sys::thread::Mutex& handlerLock()
{
    static qz::sys::thread::Mutex lock;
    return lock;
}

std::atomic<WindowsHIDHandler*> g_current{nullptr};

/// The id base of the Steam controllers and the touch device: after the stick service's
/// joysticks.
std::int32_t idBase(const DirectInputManager* directInput)
{
    return (directInput != nullptr ? directInput->getNumberOfJoysticks() : 0) + 4;
}

} // namespace

WindowsHIDHandler::WindowsHIDHandler(const HIDHandlerSettings& settings)
    : settings_(settings),
      cursorVisible_(settings.osCursorVisible || !settings.miceEnabled),
      miceEnabled_(settings.miceEnabled),
      disableSlateModeDetection_(settings.disableSlateModeDetection),
      changeToTouchscreenOnTouch_(settings.changeToTouchscreenOnTouch),
      useRawInput_(settings.useRawInput),
      useDirectInput_(settings.useDirectInput),
      useXInput_(settings.useXInput),
      windowsKeyboard_(settings.useWindowsKeyboard),
      windowsMouse_(settings.useWindowsMouse),
      directInputKeyboard_(settings.directInputKeyboardEnabled),
      steamOnscreenKeyboard_(settings.useSteamOnscreenKeyboard)
{
    ScopedLock lock(handlerLock());
    messageDevices_.resetTo(new WindowsMessageDeviceManager(
        settings_.window, settings_.listener, settings_.screenWidth, settings_.screenHeight,
        settings_.disableSlateModeDetection, settings_.touchscreenEnabled, settings_.disableTouchscreen));
    enumerate();
}

WindowsHIDHandler::~WindowsHIDHandler()
{
    ScopedLock lock(handlerLock());
    if (notificationHandle_ != 0) {
        InputSystem::current().notices().unregister(notificationHandle_);
        notificationHandle_ = 0;
    }
    if (g_current.load() == this) {
        qz::platform::window::MessageHook::install(nullptr);
        g_current.store(nullptr);
    }
    devices_.clearAndFree();
    onscreenKeyboard_.reset();
    steamControllers_.reset();
    xinput_.reset();
    messageDevices_.reset();
    directInput_.reset();
    rawInput_.reset();
}

void WindowsHIDHandler::enumerate()
{
    const HIDHandlerSettings& s = settings_;
    qz::platform::input::CursorApi& cursor = InputSystem::current().cursor();

    if (s.externalKeyboardAndMouse) {
        messageDevices_->clearTouchAvailable();
        useRawInput_ = false;
        windowsKeyboard_ = false;
        windowsMouse_ = false;
        cursorVisible_ = true;
    }
    messageDevices_->prepareTouch();
    if ((windowsMouse_ || windowsKeyboard_) && !useDirectInput_) {
        return;
    }

    // Raw input counts only when it finds both a keyboard and a mouse.
    if (useRawInput_) {
        rawInput_.resetTo(new RawInputManager(s.window, s.listener, s.screenWidth, s.screenHeight, !cursorVisible_));
    } else {
        rawInput_.reset();
    }
    std::int32_t keyboardsFound = rawInput_ ? rawInput_->getNumberOfKeyboards() : 0;
    std::int32_t miceFound = rawInput_ ? rawInput_->getNumberOfMice() : 0;
    const bool bothFound = keyboardsFound > 0 && miceFound > 0;
    const bool rawOk = useRawInput_ && rawInput_ && rawInput_->isInitialized() && bothFound;
    if (useRawInput_ && !rawOk) {
        state_ -= 1;
        rawInput_.reset();
        useRawInput_ = false;
        keyboardsFound = 0;
        miceFound = 0;
    }
    const bool needWindowsDevices = windowsKeyboard_ || (!bothFound && windowsMouse_);

    if (useDirectInput_) {
        directInput_.resetTo(new DirectInputManager(s.window, s.listener, s.screenWidth, s.screenHeight,
                                                    needWindowsDevices, s.useOSPointerBallistics,
                                                    s.useAbsoluteMouseMode, s.disableExclusiveMouse));
        if (needWindowsDevices) {
            messageDevices_->createSystemMouse();
            if (!directInputKeyboard_) {
                messageDevices_->createSystemKeyboard();
            }
        }
    } else {
        directInput_.reset();
    }
    if (cursor.isForeground(s.window) && directInput_) {
        directInput_->setMouseCaptured(!useRawInput_ && !cursorVisible_);
    }

    xinput_.reset();
    if (useXInput_) {
        xinput_.resetTo(new XInputManager(s.listener));
    }

    if (useDirectInput_ && directInput_ && !directInput_->isInitialized()) {
        state_ -= 2;
        if (!needWindowsDevices) {
            directInput_.reset();
            useDirectInput_ = false;
        } else {
            directInput_.resetTo(new DirectInputManager(s.window, s.listener, s.screenWidth, s.screenHeight, false,
                                                        s.useOSPointerBallistics, s.useAbsoluteMouseMode,
                                                        s.disableExclusiveMouse));
            if (directInput_->isInitialized()) {
                windowsKeyboard_ = false;
                windowsMouse_ = false;
            } else {
                directInput_.reset();
                useDirectInput_ = false;
            }
        }
    }

    // The device list: raw keyboards, raw mice, the keyboard, the message mouse, joysticks,
    // pads, the on-screen keyboard, Steam controllers, the touch device.
    if (useRawInput_ && rawInput_) {
        for (std::int32_t n = 0; n < keyboardsFound; ++n) {
            if (RawKeyboard* keyboard = rawInput_->getKeyboard(n)) {
                keyboard->setRepeatDelay(s.typematicRepeatDelay);
                keyboard->setRepeatRate(s.typematicRate);
                devices_.pushBack(keyboard);
            }
        }
        if (miceEnabled_) {
            for (std::int32_t n = 0; n < miceFound; ++n) {
                if (RawMouse* mouse = rawInput_->getMouse(n)) {
                    devices_.pushBack(mouse);
                }
            }
        }
    }
    if (useDirectInput_ && directInput_) {
        const bool addKeyboard = windowsKeyboard_ || (windowsMouse_ != windowsKeyboard_ && keyboardsFound == 0);
        const bool addMouse =
            miceEnabled_ && (windowsKeyboard_ || (windowsMouse_ != windowsKeyboard_ && miceFound == 0));
        if (addKeyboard) {
            if (directInputKeyboard_) {
                if (DirectInputKeyboard* keyboard = directInput_->getKeyboard()) {
                    keyboard->setRepeatDelay(s.typematicRepeatDelay);
                    keyboard->setRepeatRate(s.typematicRate);
                    devices_.pushBack(keyboard);
                }
            } else if (WindowsKeyboard* keyboard = messageDevices_->getKeyboard()) {
                devices_.pushBack(keyboard);
            }
        }
        if (addMouse && messageDevices_->hasMouse()) {
            devices_.pushBack(messageDevices_->getMouse());
            directInput_->setMouseCaptured(!cursorVisible_);
        }
        for (std::int32_t i = 0; i < directInput_->getNumberOfJoysticks(); ++i) {
            if (DirectInputJoystick* joystick = directInput_->getJoystick(i)) {
                devices_.pushBack(joystick);
            }
        }
    }
    if (useXInput_ && xinput_) {
        for (std::int32_t i = 0; i < XInputManager::MAX_PADS; ++i) {
            XInputJoystick* pad = xinput_->getPad(i);
            if (pad != nullptr && pad->isConnected()) {
                devices_.pushBack(pad);
            }
        }
    }
    if (steamOnscreenKeyboard_) {
        onscreenKeyboard_.resetTo(new SteamOnscreenKeyboard(s.listener));
        devices_.pushBack(onscreenKeyboard_.get());
    }
    const std::int32_t base = idBase(directInput_.get());
    steamControllers_.resetTo(new SteamControllerManager());
    if (steamControllers_->initialize(s.fileSystem, s.listener, base)) {
        for (std::int32_t i = 0; i < steamControllers_->getNumberOfControllers(); ++i) {
            IHumanInputDevice* controller = steamControllers_->getController(i);
            if (controller != nullptr && controller->isConnected()) {
                devices_.pushBack(controller);
            }
        }
    }
    if (messageDevices_->isTouchAvailable() && !messageDevices_->isTouchscreenDisabled()) {
        messageDevices_->createTouchDevice(base, changeToTouchscreenOnTouch_);
        devices_.pushBack(messageDevices_->getTouchDevice());
    }

    if (state_ >= 0 || useRawInput_ || useDirectInput_ || useXInput_) {
        notificationHandle_ = InputSystem::current().notices().registerWindow(s.window);
        g_current.store(this);
        if (notificationHandle_ != 0) {
            qz::platform::window::MessageHook::install(&WindowsHIDHandler::handleWindowMessage);
        }
        setSystemCursorVisible(cursorVisible_);
        initialized_ = true;
    } else {
        initialized_ = false;
    }
}

int WindowsHIDHandler::handleWindowMessage(void* /*window*/, const Message& message)
{
    ScopedLock lock(handlerLock());
    WindowsHIDHandler* handler = g_current.load();
    return handler != nullptr ? handler->onMessage(message) : -1;
}

WindowsHIDHandler* WindowsHIDHandler::getCurrent()
{
    return g_current.load();
}

int WindowsHIDHandler::onMessage(const Message& message)
{
    if (messageDevices_ && messageDevices_->handleMessage(message)) {
        return 0;
    }
    DirectInputKeyboard* directKeyboard = directInput_ ? directInput_->getKeyboard() : nullptr;
    const bool touch = messageDevices_ && messageDevices_->hasTouchDevice();
    switch (message.kind) {
    case MessageKind::SettingChange:
        if (!disableSlateModeDetection_ && message.settingText && *message.settingText == "ConvertibleSlateMode" &&
            message.settingValue == 0 && touch && directKeyboard != nullptr) {
            directKeyboard->requestReset();
        }
        return 0;
    case MessageKind::RawInput:
        if (rawInput_) {
            rawInput_->handleRawInput(message.rawHandle);
        }
        return 0;
    case MessageKind::Char:
        if (directKeyboard != nullptr) {
            directInput_->typeCharacters(message.ch, message.repeat);
        }
        return 0;
    case MessageKind::DeviceChange:
        if (message.deviceEvent == DeviceEvent::Arrival || message.deviceEvent == DeviceEvent::RemoveComplete) {
            devicesChangedPending_.store(true);
        }
        return 0;
    case MessageKind::Touch:
        if (touch && changeToTouchscreenOnTouch_ && directKeyboard != nullptr) {
            directKeyboard->requestReset();
        }
        return 0;
    default:
        return -1;
    }
}

bool WindowsHIDHandler::isInitialized() const
{
    return initialized_;
}

std::int32_t WindowsHIDHandler::getState() const
{
    if (state_ < 0) {
        return state_;
    }
    return (useRawInput_ ? STATE_RAW_INPUT : 0) + (useDirectInput_ ? STATE_DIRECT_INPUT : 0) +
           (useXInput_ ? STATE_XINPUT : 0) + (windowsKeyboard_ ? STATE_WINDOWS_KEYBOARD : 0) +
           (windowsMouse_ ? STATE_WINDOWS_MOUSE : 0) + (cursorVisible_ ? STATE_CURSOR_VISIBLE : 0);
}

std::uint32_t WindowsHIDHandler::getNumberOfDevices() const
{
    return devices_.size();
}

IHumanInputDevice* WindowsHIDHandler::getDevice(std::uint32_t index) const
{
    return index < devices_.size() ? devices_[index] : nullptr;
}

void WindowsHIDHandler::setSystemCursorVisible(bool visible)
{
    ScopedLock lock(handlerLock());
    cursorVisible_ = visible;
    if (useRawInput_ && rawInput_) {
        rawInput_->setCursorHidden(!visible);
        return;
    }
    if (messageDevices_) {
        messageDevices_->setCursorVisible(visible);
        return;
    }
    qz::platform::input::CursorApi& cursor = InputSystem::current().cursor();
    if (visible) {
        showSystemCursor(cursor);
    } else {
        hideSystemCursor(cursor);
    }
}

void WindowsHIDHandler::setScreenSize(float width, float height)
{
    ScopedLock lock(handlerLock());
    settings_.screenWidth = width;
    settings_.screenHeight = height;
    if (rawInput_) {
        rawInput_->setScreenSize(width, height);
    }
    if (directInput_) {
        directInput_->setScreenSize(width, height);
    }
}

bool WindowsHIDHandler::haveDevicesChanged()
{
    if (!settings_.ignoreWanderingPnPDevices && devicesChangedPending_.load()) {
        return true;
    }
    if (!settings_.ignoreWanderingXInputDevices && xinput_ && xinput_->haveDevicesChanged()) {
        return true;
    }
    return steamControllers_ && steamControllers_->haveDevicesChanged();
}

bool WindowsHIDHandler::suspendIfUnfocused()
{
    const bool showing = onscreenKeyboard_ && onscreenKeyboard_->isTextInputActive();
    if ((settings_.externalKeyboardAndMouse || InputSystem::current().cursor().isForeground(settings_.window)) &&
        !showing) {
        return false;
    }
    for (std::uint32_t i = 0; i < devices_.size(); ++i) {
        devices_[i]->requestReset();
    }
    return true;
}

bool WindowsHIDHandler::reinitialize()
{
    ScopedLock lock(handlerLock());
    cursorVisible_ = settings_.osCursorVisible;
    useRawInput_ = settings_.useRawInput;
    useDirectInput_ = settings_.useDirectInput;
    useXInput_ = settings_.useXInput;
    windowsKeyboard_ = settings_.useWindowsKeyboard;
    windowsMouse_ = settings_.useWindowsMouse;
    state_ = 0;
    initialized_ = false;
    releaseFamilies();
    // The earlier notice registration is ended before the enumeration makes a new one.
    if (notificationHandle_ != 0) {
        InputSystem::current().notices().unregister(notificationHandle_);
        notificationHandle_ = 0;
    }
    enumerate();
    return initialized_;
}

void WindowsHIDHandler::releaseFamilies()
{
    rawInput_.reset();
    directInput_.reset();
    messageDevices_->releaseDevices();
    steamControllers_.reset();
    onscreenKeyboard_.reset();
    xinput_.reset();
    devices_.clear();
}

qz::string::DynamicString WindowsHIDHandler::getKeyboardLayoutName() const
{
    return windows::getKeyboardLayoutName();
}

qz::string::DynamicString WindowsHIDHandler::getKeyName(std::int32_t key) const
{
    if (key < 0 || key >= 256) {
        return qz::string::DynamicString();
    }
    std::int32_t scan = key;
    if (key == Keys::Pause) {
        scan = 0x45;
    } else if (key == Keys::NumLock) {
        scan = 0x145;
    } else if (key > 128) {
        scan = key + 128;
    }
    const std::string name = InputSystem::current().layout().keyName(static_cast<std::uint32_t>(scan & 0xFF),
                                                                     (scan & 0x100) != 0);
    return qz::string::DynamicString(name.c_str());
}

void WindowsHIDHandler::recaptureMouse()
{
    if (!directInput_) {
        return;
    }
    DirectInputMouse* mouse = directInput_->getMouse();
    if (mouse != nullptr && mouse->isCapturePending()) {
        mouse->applyPendingCapture();
    }
}

void WindowsHIDHandler::updateDevices(float seconds)
{
    for (std::uint32_t i = 0; i < devices_.size(); ++i) {
        devices_[i]->update(seconds);
    }
}

} // namespace qz::sys::input::windows
