#pragma once

#include "platform/input/WindowRef.h"

namespace qz::file::package {
class MultiFilePackage;
}

namespace qz::sys::input {

class IElementChangeListener;

/// How the input module configures the device handler: filled by value from the module's
/// properties and copied whole by the handler, which keeps it for reinitialisation.
struct HIDHandlerSettings
{
    /// Receives every element change; not owned.
    IElementChangeListener* listener = nullptr;
    /// The render window's client size.
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    /// "TypematicRepeatDelay", seconds.
    float typematicRepeatDelay = 0.25f;
    /// "TypematicRate", repeats per second.
    float typematicRate = 30.0f;
    /// The application supplies its own keyboard and mouse; the handler's are then not used.
    bool externalKeyboardAndMouse = false;
    /// Not "DisableMice".
    bool miceEnabled = true;
    /// Not "DisableTouchscreen".
    bool touchscreenEnabled = true;
    /// "DisableSlateModeDetection".
    bool disableSlateModeDetection = false;
    /// "ChangeToTouchscreenOnTouch".
    bool changeToTouchscreenOnTouch = false;
    /// "DisableTouchscreen" (the opposite of touchscreenEnabled).
    bool disableTouchscreen = false;
    /// "OSCursorVisible".
    bool osCursorVisible = false;
    /// "MultipleKeyboardsAndMiceEnabled".
    bool useRawInput = false;
    bool useDirectInput = true;
    /// "UseOSPointerBallistics".
    bool useOSPointerBallistics = false;
    /// "UseAbsoluteMouseMode".
    bool useAbsoluteMouseMode = false;
    /// "DisableExclusiveMouse".
    bool disableExclusiveMouse = false;
    bool useXInput = true;
    /// Not "MultipleKeyboardsAndMiceEnabled".
    bool useWindowsKeyboard = true;
    bool useWindowsMouse = true;
    /// "DirectInputKeyboardEnabled".
    bool directInputKeyboardEnabled = false;
    bool useSteamOnscreenKeyboard = true;
    /// "IgnoreWanderingPnPDevices".
    bool ignoreWanderingPnPDevices = false;
    /// "IgnoreWanderingXInputDevices".
    bool ignoreWanderingXInputDevices = false;
    /// The render window.
    qz::platform::input::WindowRef window = nullptr;
    /// Where the Steam controller settings file is looked for; not owned.
    qz::file::package::MultiFilePackage* fileSystem = nullptr;
};

} // namespace qz::sys::input
