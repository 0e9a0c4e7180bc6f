#pragma once

#include "platform/online/ControllerPads.h"
#include "platform/online/OnlineService.h"
#include "platform/online/Overlay.h"
#include "platform/online/TextEntry.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::online {

/// Controllers that tests plug in and move; calls are logged.
class ScriptedControllerPads : public ControllerPads
{
public:
    bool init(const std::string& settingsPath) override;
    void shutdown() override;
    std::optional<ControllerPadState> state(int index) override;
    void hapticPulse(int index, int pad, std::uint16_t microseconds) override;

    void setInitResult(bool accepted);
    void connect(int index);
    void disconnect(int index);
    /// The slot's next state; the packet number rises unless samePacket is set.
    void setState(int index, ControllerPadState state, bool samePacket = false);
    std::vector<std::string> log() const;

private:
    mutable std::mutex mutex_;
    bool accept_ = true;
    std::array<bool, MAX_CONTROLLERS> connected_{};
    std::array<ControllerPadState, MAX_CONTROLLERS> states_{};
    std::vector<std::string> log_;
};

/// A text entry whose answers and dismissal tests decide.
class ScriptedTextEntry : public TextEntry
{
public:
    bool show(bool password, bool singleLine, const std::string& description, std::uint32_t maxCharacters) override;
    std::uint32_t enteredLength() override;
    bool enteredText(char* buffer, std::uint32_t size) override;
    int subscribeDismissed(DismissedHandler handler) override;
    void unsubscribe(int id) override;

    void setShowResult(bool shown);
    void setEnteredText(std::string text);
    /// Queues a dismissal, delivered at the service's next runCallbacks.
    void postDismissed(bool submitted);
    /// Delivers the queued dismissals (the service's runCallbacks).
    void deliver();
    std::vector<std::string> log() const;
    int subscribers() const;

private:
    mutable std::mutex mutex_;
    bool showResult_ = true;
    std::string entered_;
    std::vector<bool> pending_;
    std::map<int, DismissedHandler> handlers_;
    int nextId_ = 1;
    std::vector<std::string> log_;
};

/// An overlay whose switch tests set; pages opened are logged.
class ScriptedOverlay : public Overlay
{
public:
    bool enabled() override;
    void openWebPage(const char* address) override;

    void setEnabled(bool enabled);
    /// "Overlay::openWebPage - address", one line per call.
    std::vector<std::string> log() const;

private:
    mutable std::mutex mutex_;
    bool enabled_ = true;
    std::vector<std::string> log_;
};

/// A service that runs (unless told otherwise) with a logged-on user, an enabled overlay
/// and scripted controllers and text entry. init and shutdown are logged; init answers
/// the scripted result (true until set), and a successful init makes it run, shutdown stop.
class ScriptedOnlineService : public OnlineService
{
public:
    bool init() override;
    void shutdown() override;
    bool userLoggedOn() override;
    std::uint64_t userId() override;
    Overlay* overlay() override;
    bool clientWindowOpen() override;
    bool running() override;
    ControllerPads* controllerPads() override;
    TextEntry* textEntry() override;
    void runCallbacks() override { text_.deliver(); }

    void setInitResult(bool accepted);
    void setUserLoggedOn(bool loggedOn);
    void setUserId(std::uint64_t id);
    void setOverlayAvailable(bool available);
    void setClientWindowOpen(bool open);
    /// "OnlineService::init - " and "OnlineService::shutdown - ", one line per call.
    std::vector<std::string> log() const;
    ScriptedOverlay& overlayScript() { return overlay_; }

    void setRunning(bool running);
    void setControllerPadsAvailable(bool available);
    void setTextEntryAvailable(bool available);
    ScriptedControllerPads& pads() { return pads_; }
    ScriptedTextEntry& text() { return text_; }

private:
    mutable std::mutex mutex_;
    bool initResult_ = true;
    bool userLoggedOn_ = true;
    std::uint64_t userId_ = 1;
    bool overlayAvailable_ = true;
    bool clientWindowOpen_ = false;
    std::vector<std::string> log_;
    ScriptedOverlay overlay_;
    bool running_ = true;
    bool padsAvailable_ = true;
    bool textAvailable_ = true;
    ScriptedControllerPads pads_;
    ScriptedTextEntry text_;
};

} // namespace qz::platform::online
