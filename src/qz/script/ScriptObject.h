#pragma once

#include "qz/script/LuaWrapper.h"

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace qz::script {

class LuaState;

namespace detail {
struct LuaStateWatch;
}

/// A Lua value held by the engine beyond the current call: a reference in the registry of
/// the state the value lives in. Nil is never referenced: a nil value is an empty object.
///
/// The object does not keep a bare state pointer: it shares a watch with every other
/// object of the same Lua state, and the watch learns when that state is closed. An object
/// that outlives its state then reads as an object without a state, and its destruction
/// touches nothing of the closed state.
class ScriptObject
{
public:
    /// The reference of an empty object.
    static constexpr int NO_REFERENCE = -2;

    /// No state, empty.
    ScriptObject() noexcept = default;
    /// L's state, empty.
    explicit ScriptObject(lua_State* L);
    /// A new reference to the same value, in the same state.
    ScriptObject(const ScriptObject& other);
    ScriptObject(ScriptObject&& other) noexcept;
    ~ScriptObject();

    ScriptObject& operator=(const ScriptObject& other);
    ScriptObject& operator=(ScriptObject&& other) noexcept;

    /// Pops the value on top of L's stack and takes it: a new reference, or empty for nil.
    void setFromTop(lua_State* L);
    /// Takes a copy of the value at index; L's stack is unchanged.
    void setFromIndex(lua_State* L, int index);
    /// Pushes the value onto L's stack (nil when empty or without a state). L must belong
    /// to the object's Lua state.
    void push(lua_State* L) const;

    /// The thread of the object's Lua state that its operations use, or null without a
    /// state (never given one, or its state is closed). Arguments for a call started with
    /// beginCall go onto this state's stack.
    lua_State* getState() const;
    int getReference() const { return m_reference; }

    /// Has a state and a reference.
    bool isValid() const;
    /// The Lua type of the value; LUA_TNIL (0) without a state.
    int getType() const;
    /// lua_objlen of the value; 0 without a state.
    std::size_t getLength() const;
    /// False for objects of different states, true for two without a state; otherwise Lua
    /// equality of the values (an empty object counts as nil; metamethods apply).
    bool equals(const ScriptObject& other) const;
    /// Whether value[name] is not nil (metamethods apply); false without a state.
    bool hasField(const char* name) const;
    /// The LuaState that the value binds, or null.
    LuaState* toLuaState() const;

    // value[key]; metamethods apply, and indexing a value that cannot be indexed raises
    // Lua's own error. Without a state the result is an empty object without a state.
    ScriptObject getField(const char* name) const;
    ScriptObject getIndexed(std::int32_t index) const;
    ScriptObject get(const ScriptObject& key) const;

    // value[key] = item (nil for an empty item or one of another Lua state); without a
    // state nothing happens.
    void setField(const char* name, const ScriptObject& item) const;
    void setIndexed(std::int32_t index, const ScriptObject& item) const;
    void set(const ScriptObject& key, const ScriptObject& item) const;

    /// A new empty table of L's state.
    static ScriptObject createTable(lua_State* L);
    /// The globals table of L.
    static ScriptObject getGlobalTable(lua_State* L);
    /// Stores value as the global name of the value's state; nothing without a state.
    static void setGlobal(const char* name, const ScriptObject& value);
    /// globals[name1][name2]...: an empty object of L's state when a value on the way is
    /// not a table or the path ends in nil. L's stack is left as it was.
    static ScriptObject findGlobal(lua_State* L, const char* name1, const char* name2 = nullptr,
                                   const char* name3 = nullptr, const char* name4 = nullptr);

    /// Pushes the error handler and the value onto getState()'s stack when the value is a
    /// function (true); otherwise leaves the stack as it was (false).
    bool beginCall() const;
    /// Calls the function of beginCall with the argumentCount arguments pushed since, and
    /// pops the handler. The result, with a state even when nil: the function's first
    /// result, or on an error the message with its traceback.
    ScriptObject endCall(int argumentCount) const;
    /// Calls the function below the one argument on top of L's stack, without results.
    /// True on success; on failure the message is left on the stack, and restoring the top
    /// is the caller's business.
    static bool callWithOneArgument(lua_State* L);

private:
    /// The watch of a state that is still open, or null.
    detail::LuaStateWatch* getOpenWatch() const;
    /// Drops the reference and the watch: no state, empty.
    void reset();
    /// Pushes item onto L, which belongs to this object's open watch; nil for an item of
    /// another Lua state.
    void pushItem(lua_State* L, const ScriptObject& item) const;

    detail::LuaStateWatch* m_watch = nullptr;
    int m_reference = NO_REFERENCE;
};

/// Reads any value as a script object (nil gives an empty one); always true.
bool luaToScriptObject(lua_State* L, int index, ScriptObject& out);
/// Pushes the object's value, or nil when it is empty.
void pushScriptObject(lua_State* L, const ScriptObject& object);

inline void pushValue(lua_State* L, const ScriptObject& object)
{
    pushScriptObject(L, object);
}

template <>
struct LuaArgument<ScriptObject>
{
    static bool read(lua_State* L, int index, ScriptObject& out) { return luaToScriptObject(L, index, out); }
};

/// Walks the pairs of a table. A walk is: construct from the table, use the key and the
/// value, next, until the iterator equals the end iterator (the default one). Adding keys
/// during a walk is not allowed (Lua's rules for next).
class ScriptTableIterator
{
public:
    /// The end iterator.
    ScriptTableIterator() = default;
    /// Starts at the table's first pair; a value that is not a table reads as empty.
    explicit ScriptTableIterator(const ScriptObject& table);

    /// Steps to the next pair; after the last one the iterator is the end iterator.
    void next();

    const ScriptObject& getKey() const { return m_key; }
    const ScriptObject& getValue() const { return m_value; }
    const ScriptObject& getTable() const { return m_table; }

    /// Equal tables and equal keys.
    bool operator==(const ScriptTableIterator& other) const;
    bool operator!=(const ScriptTableIterator& other) const { return !(*this == other); }

private:
    void becomeEnd();

    ScriptObject m_key;
    ScriptObject m_value;
    ScriptObject m_table;
};

} // namespace qz::script
