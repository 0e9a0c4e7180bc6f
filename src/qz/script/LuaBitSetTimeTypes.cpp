#include "qz/script/LuaBitSetTimeTypes.h"

#include "qz/container/BitSet.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/lang/FloatToInt.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/time/Time.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <ostream>

namespace qz::script {

namespace {

using qz::container::BitSet;
using qz::time::Time;

// ---- Texts ---------------------------------------------------------------------------

// The text hooks print the engine's value texts; the BitSet text is the form the
// constructor reads back.

void writeBitSetHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeBitSet(out, *static_cast<const BitSet*>(object));
}

void writeTimeHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeTime(out, *static_cast<const Time*>(object));
}

// ---- Constructors --------------------------------------------------------------------

int constructBitSet(lua_State* L, std::uint32_t)
{
    char buffer[32];
    // A text without "{" or naming no registered type leaves an empty set of "Empty".
    BitSet set;
    BitSet::fromText(readArgumentText(L, 2, buffer), set);
    pushValueCopy(L, set);
    return 1;
}

int constructTime(lua_State* L, std::uint32_t)
{
    char buffer[32];
    pushValueCopy(L, Time::fromText(readArgumentText(L, 2, buffer)));
    return 1;
}

// ---- Methods -------------------------------------------------------------------------

/// A bit index read from Lua, truncated toward zero. NaN, infinities and values outside
/// the 32-bit unsigned range name no bit (the set ignores indices beyond its words).
struct BitIndex
{
    bool valid;
    std::uint32_t index;
};

BitIndex toBitIndex(float value)
{
    if (std::isnan(value))
        return BitIndex{false, 0};
    const std::int64_t truncated = qz::lang::truncateToInt64(value);
    if (truncated < 0 || truncated > static_cast<std::int64_t>(UINT32_MAX))
        return BitIndex{false, 0};
    return BitIndex{true, static_cast<std::uint32_t>(truncated)};
}

void setAllBits(BitSet& set)
{
    set.setAllBits();
}
void clearAllBits(BitSet& set)
{
    set.clearAllBits();
}
bool isBitSet(const BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    return bit.valid && set.isBitSet(bit.index);
}
void setBit(BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    if (bit.valid)
        set.setBit(bit.index);
}
void clearBit(BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    if (bit.valid)
        set.clearBit(bit.index);
}

float getSeconds(const Time& time)
{
    return time.getWrappedSeconds();
}
std::int32_t getMilliseconds(const Time& time)
{
    return time.getWrappedMilliseconds();
}

/// The results of the methods of this file.
struct PushResult
{
    static void push(lua_State* L, bool value) { pushValue(L, value); }
    static void push(lua_State* L, float value) { pushValue(L, value); }
    static void push(lua_State* L, std::int32_t value) { pushValue(L, value); }
};

} // namespace

template <>
ScriptClass& getScriptClass<BitSet>()
{
    // Two sets have no script equality: "==" raises the class's not-registered error.
    return makeValueScriptClass<BitSet>("BitSet", &writeBitSetHook, nullptr);
}
template <>
ScriptClass& getScriptClass<Time>()
{
    return makeValueScriptClass<Time>("Time", &writeTimeHook);
}

void registerBitSetToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<BitSet>();
    if (!beginValueRegistration(L, scriptClass, "setAllBits"))
        return;
    addValueConstructor(L, scriptClass, &checkOneTextArgument, &constructBitSet);
    bindValueMethod<PushResult>(L, "setAllBits", &setAllBits);
    bindValueMethod<PushResult>(L, "clearAllBits", &clearAllBits);
    bindValueMethod<PushResult>(L, "isBitSet", &isBitSet);
    bindValueMethod<PushResult>(L, "clearBit", &clearBit);
    bindValueMethod<PushResult>(L, "setBit", &setBit);
}

void registerTimeToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<Time>();
    if (!beginValueRegistration(L, scriptClass, "getSeconds"))
        return;
    addValueConstructor(L, scriptClass, &checkOneTextArgument, &constructTime);
    bindValueMethod<PushResult>(L, "getSeconds", &getSeconds);
    bindValueMethod<PushResult>(L, "getMilliseconds", &getMilliseconds);
}

} // namespace qz::script
