#include "platform/online/ScriptedOnlineService.h"

#include <cstring>

namespace qz::platform::online {

std::unique_ptr<OnlineService> createScriptedOnlineService()
{
    return std::make_unique<ScriptedOnlineService>();
}

bool ScriptedControllerPads::init(const std::string& settingsPath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back("ControllerPads::init - " + settingsPath);
    return accept_;
}

void ScriptedControllerPads::shutdown()
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back("ControllerPads::shutdown - ");
}

std::optional<ControllerPadState> ScriptedControllerPads::state(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= MAX_CONTROLLERS || !connected_[static_cast<std::size_t>(index)]) {
        return std::nullopt;
    }
    return states_[static_cast<std::size_t>(index)];
}

void ScriptedControllerPads::hapticPulse(int index, int pad, std::uint16_t microseconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back("ControllerPads::hapticPulse - " + std::to_string(index) + " " + std::to_string(pad) + " " +
                   std::to_string(microseconds));
}

void ScriptedControllerPads::setInitResult(bool accepted)
{
    std::lock_guard<std::mutex> lock(mutex_);
    accept_ = accepted;
}

void ScriptedControllerPads::connect(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < MAX_CONTROLLERS) {
        connected_[static_cast<std::size_t>(index)] = true;
        states_[static_cast<std::size_t>(index)].packet += 1;
    }
}

void ScriptedControllerPads::disconnect(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < MAX_CONTROLLERS) {
        connected_[static_cast<std::size_t>(index)] = false;
    }
}

void ScriptedControllerPads::setState(int index, ControllerPadState state, bool samePacket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < MAX_CONTROLLERS) {
        const std::uint32_t packet = states_[static_cast<std::size_t>(index)].packet;
        state.packet = samePacket ? packet : packet + 1u;
        states_[static_cast<std::size_t>(index)] = state;
    }
}

std::vector<std::string> ScriptedControllerPads::log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

bool ScriptedTextEntry::show(bool password, bool singleLine, const std::string& description,
                             std::uint32_t maxCharacters)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(std::string("TextEntry::show - ") + (password ? "password" : "normal") +
                   (singleLine ? " single " : " multi ") + description + " " + std::to_string(maxCharacters));
    return showResult_;
}

std::uint32_t ScriptedTextEntry::enteredLength()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(entered_.size());
}

bool ScriptedTextEntry::enteredText(char* buffer, std::uint32_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (buffer == nullptr || size == 0) {
        return false;
    }
    const std::size_t count = entered_.size() < size - 1u ? entered_.size() : size - 1u;
    std::memcpy(buffer, entered_.data(), count);
    buffer[count] = '\0';
    return true;
}

int ScriptedTextEntry::subscribeDismissed(DismissedHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const int id = nextId_++;
    handlers_[id] = std::move(handler);
    return id;
}

void ScriptedTextEntry::unsubscribe(int id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.erase(id);
}

void ScriptedTextEntry::setShowResult(bool shown)
{
    std::lock_guard<std::mutex> lock(mutex_);
    showResult_ = shown;
}

void ScriptedTextEntry::setEnteredText(std::string text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entered_ = std::move(text);
}

void ScriptedTextEntry::postDismissed(bool submitted)
{
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(submitted);
}

void ScriptedTextEntry::deliver()
{
    std::vector<bool> pending;
    std::vector<DismissedHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending.swap(pending_);
        for (const auto& entry : handlers_) {
            handlers.push_back(entry.second);
        }
    }
    // Handlers run without the lock: they call back into the entry for the text.
    for (const bool submitted : pending) {
        for (const DismissedHandler& handler : handlers) {
            handler(submitted);
        }
    }
}

std::vector<std::string> ScriptedTextEntry::log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

int ScriptedTextEntry::subscribers() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(handlers_.size());
}

bool ScriptedOverlay::enabled()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return enabled_;
}

void ScriptedOverlay::openWebPage(const char* address)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(std::string("Overlay::openWebPage - ") + (address != nullptr ? address : ""));
}

void ScriptedOverlay::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = enabled;
}

std::vector<std::string> ScriptedOverlay::log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

bool ScriptedOnlineService::init()
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back("OnlineService::init - ");
    if (initResult_) {
        running_ = true;
    }
    return initResult_;
}

void ScriptedOnlineService::shutdown()
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back("OnlineService::shutdown - ");
    running_ = false;
}

bool ScriptedOnlineService::userLoggedOn()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return userLoggedOn_;
}

std::uint64_t ScriptedOnlineService::userId()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return userLoggedOn_ ? userId_ : 0;
}

Overlay* ScriptedOnlineService::overlay()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return overlayAvailable_ ? &overlay_ : nullptr;
}

bool ScriptedOnlineService::clientWindowOpen()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return clientWindowOpen_;
}

void ScriptedOnlineService::setInitResult(bool accepted)
{
    std::lock_guard<std::mutex> lock(mutex_);
    initResult_ = accepted;
}

void ScriptedOnlineService::setUserLoggedOn(bool loggedOn)
{
    std::lock_guard<std::mutex> lock(mutex_);
    userLoggedOn_ = loggedOn;
}

void ScriptedOnlineService::setUserId(std::uint64_t id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    userId_ = id;
}

void ScriptedOnlineService::setOverlayAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(mutex_);
    overlayAvailable_ = available;
}

void ScriptedOnlineService::setClientWindowOpen(bool open)
{
    std::lock_guard<std::mutex> lock(mutex_);
    clientWindowOpen_ = open;
}

std::vector<std::string> ScriptedOnlineService::log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

bool ScriptedOnlineService::running()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

ControllerPads* ScriptedOnlineService::controllerPads()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return padsAvailable_ ? &pads_ : nullptr;
}

TextEntry* ScriptedOnlineService::textEntry()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return textAvailable_ ? &text_ : nullptr;
}

void ScriptedOnlineService::setRunning(bool running)
{
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = running;
}

void ScriptedOnlineService::setControllerPadsAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(mutex_);
    padsAvailable_ = available;
}

void ScriptedOnlineService::setTextEntryAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(mutex_);
    textAvailable_ = available;
}

} // namespace qz::platform::online
