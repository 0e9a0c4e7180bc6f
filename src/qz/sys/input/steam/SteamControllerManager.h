#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/SharedPointer.h"
#include "qz/sys/input/steam/SteamJoystick.h"

#include <cstdint>
#include <string>

namespace qz::file::package {
class MultiFilePackage;
}

namespace qz::sys::input::steam {

/// Starts the online service's controller interface with its settings file and owns the
/// eight controller slots.
class SteamControllerManager
{
public:
    static constexpr std::int32_t CONTROLLER_SLOTS = 8;
    /// The settings file, in the user's application-data folder.
    static constexpr const char* SETTINGS_FILE_NAME = "steam_controller_settings.vdf";

    SteamControllerManager() = default;
    ~SteamControllerManager();

    SteamControllerManager(const SteamControllerManager&) = delete;
    SteamControllerManager& operator=(const SteamControllerManager&) = delete;

    /// Writes the default settings file when the file system lacks it, starts the
    /// controller interface and makes the eight controllers (controller i gets the number
    /// numberBase + 2i). False, without controllers, when the service does not run, there
    /// is no file system, the file cannot be written or the interface refuses.
    bool initialize(qz::file::package::MultiFilePackage* fileSystem, IElementChangeListener* listener,
                    std::int32_t numberBase);
    bool isInitialized() const { return initialized_; }
    /// A controller's connection differs from what was reported to the handler.
    bool haveDevicesChanged() const;
    std::int32_t getNumberOfControllers() const { return static_cast<std::int32_t>(controllers_.size()); }
    SteamJoystick* getController(std::int32_t index) const;
    std::int32_t getNumberOfConnectedControllers() const;
    /// The n-th connected controller, or null.
    SteamJoystick* getConnectedController(std::int32_t n) const;
    void refreshAll();

    /// The full path of the settings file.
    static std::string settingsPath();
    /// The text written when the settings file is missing.
    static std::string defaultSettingsText();

private:
    qz::container::Vector<qz::lang::SharedPointer<SteamJoystick>> controllers_;
    bool initialized_ = false;
};

} // namespace qz::sys::input::steam
