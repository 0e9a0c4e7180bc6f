#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/script/LuaWrapper.h"

#include <cstdint>

struct lua_State;

namespace qz::engine::base {

/// The peer that is master of a synchronised instance: the server or client n (value n + 1).
enum Master : std::int32_t
{
    MasterServer = 0,
    MasterClient0 = 1,
    MasterClient1 = 2,
    MasterClient2 = 3,
    MasterClient3 = 4,
    MasterClient4 = 5,
    MasterClient5 = 6,
    MasterClient6 = 7,
    MasterClient7 = 8,
    MasterClient8 = 9,
    MasterClient9 = 10,
    MasterClient10 = 11,
    MasterClient11 = 12,
    MasterClient12 = 13,
    MasterClient13 = 14,
    MasterClient14 = 15,
    MasterClient15 = 16,
    MasterClient16 = 17,
    MasterClient17 = 18,
    MasterClient18 = 19,
    MasterClient19 = 20,
    MasterClient20 = 21,
    MasterClient21 = 22,
    MasterClient22 = 23,
    MasterClient23 = 24,
    MasterClient24 = 25,
    MasterClient25 = 26,
    MasterClient26 = 27,
    MasterClient27 = 28,
    MasterClient28 = 29,
    MasterClient29 = 30,
    MasterClient30 = 31,
    MasterClient31 = 32,
};

template <>
struct EnumDescription<Master>
{
    static constexpr const char* NAME = "Master";
    static constexpr const char* NAMESPACE[] = {"engine", "base", ""};
    static constexpr const char* VALUE_NAMES[] = {"MasterServer", "MasterClient0", "MasterClient1", "MasterClient2", "MasterClient3", "MasterClient4", "MasterClient5", "MasterClient6", "MasterClient7", "MasterClient8", "MasterClient9", "MasterClient10", "MasterClient11", "MasterClient12", "MasterClient13", "MasterClient14", "MasterClient15", "MasterClient16", "MasterClient17", "MasterClient18", "MasterClient19", "MasterClient20", "MasterClient21", "MasterClient22", "MasterClient23", "MasterClient24", "MasterClient25", "MasterClient26", "MasterClient27", "MasterClient28", "MasterClient29", "MasterClient30", "MasterClient31"};
};

/// A Master result reaches scripts as its enum constant.
void pushValue(lua_State* L, Master value);

} // namespace qz::engine::base

namespace qz::script {

/// A Master argument must be a Master enum object.
template <>
struct LuaArgument<qz::engine::base::Master>
{
    static bool read(lua_State* L, int index, qz::engine::base::Master& out);
};

} // namespace qz::script
