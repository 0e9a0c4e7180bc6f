#include "platform/input/sdl/SdlPnpQuery.h"

#include <SDL.h>

#include <cstdio>

namespace qz::platform::input {

std::unique_ptr<PnpQuery> createSdlPnpQuery()
{
    return std::make_unique<SdlPnpQuery>();
}

std::string SdlPnpQuery::padDeviceId(std::uint16_t vendor, std::uint16_t product)
{
    char text[64];
    std::snprintf(text, sizeof(text), "HID\\VID_%04X&PID_%04X&IG_00", vendor, product);
    return text;
}

bool SdlPnpQuery::deviceIds(std::vector<std::string>& ids)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ids = ids_;
    return true;
}

void SdlPnpQuery::onSdlPump()
{
    std::vector<std::string> ids;
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (SDL_IsGameController(i)) {
                ids.push_back(padDeviceId(SDL_JoystickGetDeviceVendor(i), SDL_JoystickGetDeviceProduct(i)));
            }
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ids_.swap(ids);
}

} // namespace qz::platform::input
