#include "qz/sys/input/ElementIds.h"

#include <algorithm>
#include <initializer_list>

namespace qz::sys::input {

namespace {

struct Range
{
    std::int32_t first;
    std::int32_t last;
};

bool inAny(std::int32_t id, std::initializer_list<Range> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [id](const Range& r) { return id >= r.first && id <= r.last; });
}

bool isOneOf(std::int32_t id, std::initializer_list<std::int32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool ElementIds::isKeyboardKey(std::int32_t id)
{
    return id >= 0 && id <= KEY_LAST;
}

bool ElementIds::isCharacterInput(std::int32_t id)
{
    return id == KEYBOARD_CHARACTER_INPUT || id == ONSCREEN_KEYBOARD_CHARACTER_INPUT;
}

bool ElementIds::isMouseWheel(std::int32_t id)
{
    return id == MOUSE_WHEEL;
}

bool ElementIds::isButton(std::int32_t id)
{
    return inAny(id, {{0, 255}, {10100, 10107}, {10400, 10409}}) || isJoystickButton(id);
}

bool ElementIds::isJoystickButton(std::int32_t id)
{
    return inAny(id, {{20500, 20531},
                      {21012, 21043},
                      {22006, 22019},
                      {23019, 23034},
                      {24100, 24179},
                      {25100, 25117},
                      {26100, 26135}});
}

bool ElementIds::isPointerButton(std::int32_t id)
{
    return inAny(id, {{10100, 10107}, {10400, 10409}, {24119, 24119}, {25115, 25117}});
}

bool ElementIds::isTouchButton(std::int32_t id)
{
    return inAny(id, {{10400, 10409}, {24119, 24119}, {25116, 25117}});
}

bool ElementIds::isAxis(std::int32_t id)
{
    return inAny(id, {{20000, 20007},
                      {21000, 21007},
                      {22000, 22005},
                      {23000, 23018},
                      {24000, 24026},
                      {25000, 25011},
                      {26000, 26041}});
}

bool ElementIds::isHorizontalAxis(std::int32_t id)
{
    return isOneOf(id, {21000, 21003, 22000, 22002, 23000, 23002, 24000, 24002, 24007, 24015,
                        24017, 24019, 24021, 24023, 24025, 25000, 25002, 25004, 26000, 26003});
}

bool ElementIds::isVerticalAxis(std::int32_t id)
{
    return isOneOf(id, {21001, 21004, 22001, 22003, 23001, 23003, 24001, 24003, 24008, 24016,
                        24018, 24020, 24022, 24024, 24026, 25001, 25003, 25005, 26001, 26004});
}

bool ElementIds::isDepthAxis(std::int32_t id)
{
    return isOneOf(id, {21002, 21005, 25006, 26002, 26005});
}

bool ElementIds::isTrigger(std::int32_t id)
{
    return inAny(id, {{22004, 22005}, {23011, 23018}, {25010, 25011}, {26011, 26012}});
}

bool ElementIds::isPOVHat(std::int32_t id)
{
    return inAny(id, {{20400, 20403}, {21008, 21011}, {22020, 22020}, {23035, 23035}, {24300, 24304},
                      {25200, 25200}, {26200, 26200}});
}

bool ElementIds::isPointer(std::int32_t id)
{
    return inAny(id, {{10000, 10009}, {10300, 10309}, {24400, 24401}, {25300, 25301}, {27300, 27301}});
}

bool ElementIds::isCursorPointer(std::int32_t id)
{
    return inAny(id, {{10000, 10009}, {24400, 24401}, {25300, 25301}, {27300, 27301}});
}

bool ElementIds::isTouchPointer(std::int32_t id)
{
    return inAny(id, {{10300, 10309}, {24400, 24400}, {25300, 25301}});
}

} // namespace qz::sys::input
