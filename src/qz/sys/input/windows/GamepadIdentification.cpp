#include "qz/sys/input/windows/GamepadIdentification.h"

#include "platform/input/InputSystem.h"
#include "platform/input/PnpQuery.h"

#include <string>
#include <vector>

namespace qz::sys::input::windows {

bool GamepadIdentification::isXInputDevice(const std::uint8_t (&productGuid)[16])
{
    qz::platform::input::PnpQuery& pnp = qz::platform::input::InputSystem::current().pnp();
    std::vector<std::string> ids;
    if (!pnp.deviceIds(ids)) {
        return false;
    }
    const std::uint32_t productWord =
        static_cast<std::uint32_t>(productGuid[0]) | static_cast<std::uint32_t>(productGuid[1]) << 8 |
        static_cast<std::uint32_t>(productGuid[2]) << 16 | static_cast<std::uint32_t>(productGuid[3]) << 24;
    return qz::platform::input::PnpQuery::isPadProduct(productWord, ids);
}

} // namespace qz::sys::input::windows
