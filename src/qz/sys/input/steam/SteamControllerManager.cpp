#include "qz/sys/input/steam/SteamControllerManager.h"

#include "platform/online/ControllerPads.h"
#include "platform/online/OnlineService.h"
#include "platform/sys/UserFolders.h"
#include "qz/file/package/MultiFilePackage.h"
#include "qz/string/DynamicString.h"

#include <initializer_list>

namespace qz::sys::input::steam {

namespace {

struct Entry
{
    const char* key;
    const char* value;
};

/// Appends a group of keys (indented by 7) whose values start in one column.
void appendGroup(std::string& text, std::initializer_list<Entry> entries)
{
    std::size_t widest = 0;
    for (const Entry& entry : entries) {
        const std::size_t length = std::char_traits<char>::length(entry.key);
        widest = length > widest ? length : widest;
    }
    for (const Entry& entry : entries) {
        const std::size_t length = std::char_traits<char>::length(entry.key);
        text += "       \"";
        text += entry.key;
        text += '"';
        text.append(widest - length + 1, ' ');
        text += '"';
        text += entry.value;
        text += "\"\n";
    }
}

void openSection(std::string& text, const char* name)
{
    text += "   \"";
    text += name;
    text += "\"\n   {\n";
}

void closeSection(std::string& text)
{
    text += "   }\n";
}

void appendPadGroups(std::string& text, const std::string& side)
{
    const std::string s = side;
    auto key = [&s](const char* rest) { return s + rest; };
    const std::string stick[] = {key("_stick_up"), key("_stick_right"), key("_stick_down"), key("_stick_left"),
                                 key("_stick_click")};
    const std::string compass[] = {key("_north"), key("_northeast"), key("_east"), key("_southeast"),
                                   key("_south"), key("_southwest"), key("_west"), key("_northwest")};
    const std::string other[] = {key("_double_tap"), key("_outer_edge"), key("_click")};
    appendGroup(text, {{stick[0].c_str(), ""}, {stick[1].c_str(), ""}, {stick[2].c_str(), ""},
                       {stick[3].c_str(), ""}, {stick[4].c_str(), ""}});
    text += '\n';
    appendGroup(text, {{compass[0].c_str(), ""}, {compass[1].c_str(), ""}, {compass[2].c_str(), ""},
                       {compass[3].c_str(), ""}, {compass[4].c_str(), ""}, {compass[5].c_str(), ""},
                       {compass[6].c_str(), ""}, {compass[7].c_str(), ""}});
    text += '\n';
    appendGroup(text, {{other[0].c_str(), ""}, {other[1].c_str(), ""}, {other[2].c_str(), ""}});
}

} // namespace

std::string SteamControllerManager::defaultSettingsText()
{
    std::string text = "\"controller_mappings\"\n{\n";
    openSection(text, "buttons");
    appendGroup(text, {{"button_0", ""}, {"button_1", ""}, {"button_2", ""}, {"button_3", ""}});
    text += '\n';
    appendGroup(text, {{"right_trigger", ""}, {"left_trigger", ""}, {"right_bumper", ""}, {"left_bumper", ""}});
    text += '\n';
    appendGroup(text, {{"button_escape", ""}, {"button_menu", ""}});
    text += '\n';
    appendGroup(text, {{"backside_left", ""}, {"backside_right", ""}});
    closeSection(text);
    text += '\n';
    openSection(text, "touchscreen");
    appendGroup(text, {{"touch_button_0", ""}, {"touch_button_1", ""}, {"touch_button_2", ""}, {"touch_button_3", ""}});
    closeSection(text);
    text += '\n';
    openSection(text, "pads");
    appendPadGroups(text, "left");
    text += '\n';
    appendPadGroups(text, "right");
    closeSection(text);
    text += '\n';
    openSection(text, "settings");
    appendGroup(text, {{"left_trackpad_mode", "none"},
                       {"right_trackpad_mode", "none"},
                       {"haptic_increment", "100"},
                       {"haptic_intensity_mouse_mode", "450"},
                       {"double_tap_beep_enabled", "0"},
                       {"trackpad_outer_spin_vel", "0"}});
    closeSection(text);
    text += '\n';
    text += "   \"mode_overrides\"\n    {\n    }\n";
    // No line end after the last brace.
    text += '}';
    return text;
}

std::string SteamControllerManager::settingsPath()
{
    return qz::platform::sys::UserFolders::current().appData() + SETTINGS_FILE_NAME;
}

SteamControllerManager::~SteamControllerManager()
{
    if (initialized_) {
        if (qz::platform::online::ControllerPads* pads =
                qz::platform::online::OnlineService::current().controllerPads()) {
            pads->shutdown();
        }
    }
    controllers_.clearAndFree();
}

bool SteamControllerManager::initialize(qz::file::package::MultiFilePackage* fileSystem,
                                        IElementChangeListener* listener, std::int32_t numberBase)
{
    qz::platform::online::OnlineService& online = qz::platform::online::OnlineService::current();
    if (!online.running() || fileSystem == nullptr) {
        return false;
    }
    const std::string path = settingsPath();
    if (!fileSystem->fileExists(qz::string::DynamicString(std::string_view(path)))) {
        const std::string text = defaultSettingsText();
        if (!fileSystem->writeFile(path.c_str(), text.data(), static_cast<std::uint32_t>(text.size()), 0, true)) {
            return false;
        }
    }
    qz::platform::online::ControllerPads* pads = online.controllerPads();
    if (pads == nullptr || !pads->init(path)) {
        return false;
    }
    controllers_.clear();
    for (std::int32_t index = 0; index < CONTROLLER_SLOTS; ++index) {
        // The base given to each controller is itself advanced by the index, so controller i
        // gets number numberBase + 2i.
        controllers_.pushBack(
            qz::lang::SharedPointer<SteamJoystick>(new SteamJoystick(listener, index, numberBase + index)));
    }
    initialized_ = true;
    return true;
}

bool SteamControllerManager::haveDevicesChanged() const
{
    for (const auto& controller : controllers_) {
        if (controller->isConnected() != controller->getReportedConnected()) {
            return true;
        }
    }
    return false;
}

SteamJoystick* SteamControllerManager::getController(std::int32_t index) const
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= controllers_.size()) {
        return nullptr;
    }
    return controllers_[static_cast<std::uint32_t>(index)].get();
}

std::int32_t SteamControllerManager::getNumberOfConnectedControllers() const
{
    std::int32_t count = 0;
    for (const auto& controller : controllers_) {
        count += controller->isConnected() ? 1 : 0;
    }
    return count;
}

SteamJoystick* SteamControllerManager::getConnectedController(std::int32_t n) const
{
    std::int32_t seen = 0;
    for (const auto& controller : controllers_) {
        if (controller->isConnected()) {
            if (seen == n) {
                return controller.get();
            }
            ++seen;
        }
    }
    return nullptr;
}

void SteamControllerManager::refreshAll()
{
    for (const auto& controller : controllers_) {
        controller->refresh();
    }
}

} // namespace qz::sys::input::steam
