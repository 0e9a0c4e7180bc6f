#include "qz/input/controller/ControllerTypes.h"

namespace qz::input::controller {

void pushValue(lua_State* L, ControllerType value)
{
    qz::engine::base::EnumType<ControllerType>::getInfo().pushConstant(L, value);
}

void pushValue(lua_State* L, TouchpadHapticMode value)
{
    qz::engine::base::EnumType<TouchpadHapticMode>::getInfo().pushConstant(L, value);
}

} // namespace qz::input::controller
