#include "qz/sys/input/HIDHandler.h"

#include "qz/sys/input/windows/WindowsHIDHandler.h"

namespace qz::sys::input {

HIDHandler::HIDHandler(const HIDHandlerSettings& settings)
    : handler_(new windows::WindowsHIDHandler(settings))
{
}

// Releasing the shared pointer; the machine's handler goes with its last reference.
HIDHandler::~HIDHandler() = default;

bool HIDHandler::isInitialized() const { return handler_->isInitialized(); }
std::int32_t HIDHandler::getState() const { return handler_->getState(); }
std::uint32_t HIDHandler::getNumberOfDevices() const { return handler_->getNumberOfDevices(); }
IHumanInputDevice* HIDHandler::getDevice(std::uint32_t index) const { return handler_->getDevice(index); }
void HIDHandler::setSystemCursorVisible(bool visible) { handler_->setSystemCursorVisible(visible); }
void HIDHandler::setScreenSize(float width, float height) { handler_->setScreenSize(width, height); }
bool HIDHandler::haveDevicesChanged() { return handler_->haveDevicesChanged(); }
bool HIDHandler::suspendIfUnfocused() { return handler_->suspendIfUnfocused(); }
bool HIDHandler::reinitialize() { return handler_->reinitialize(); }
qz::string::DynamicString HIDHandler::getKeyboardLayoutName() const { return handler_->getKeyboardLayoutName(); }
qz::string::DynamicString HIDHandler::getKeyName(std::int32_t key) const { return handler_->getKeyName(key); }
void HIDHandler::recaptureMouse() { handler_->recaptureMouse(); }

} // namespace qz::sys::input
