#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base::objectbase {

/// The id of a reflected class from its four-character text: the first character is the
/// lowest byte, so "RooT" is 0x546f6f52. Multi-character literals pack the other way round.
constexpr std::uint32_t makeClassId(const char (&text)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

/// Room for the text form of any class id, terminator included.
constexpr std::size_t CLASS_ID_TEXT_SIZE = 24;

/// Writes "0x%x '%c%c%c%c'" with the characters lowest byte first: 0x546f6f52 'RooT'.
void formatClassId(std::uint32_t classId, char (&out)[CLASS_ID_TEXT_SIZE]);

/// A class id as a result of a bound function: it reaches scripts as a Lua-owned
/// "ClassId" object rather than as a number.
struct ClassIdValue
{
    std::uint32_t value;
};

/// The script class "ClassId": a Lua-owned copy of a 32-bit class id.
qz::script::ScriptClass& getClassIdScriptClass();

/// Pushes a new Lua-owned copy of the id as a "ClassId" object.
void pushClassIdCopy(lua_State* L, std::uint32_t classId);

/// The pusher the bound-function wrappers find for ClassIdValue results.
inline void pushValue(lua_State* L, ClassIdValue classId)
{
    pushClassIdCopy(L, classId.value);
}

} // namespace qz::engine::base::objectbase
