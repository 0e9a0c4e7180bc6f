#pragma once

#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <iosfwd>

struct lua_State;

namespace qz::script {

class ScriptClass;

/// The Lua full userdata through which an engine object reaches scripts. The object
/// pointer is never null: a null object is pushed as nil.
struct BoundObject
{
    /// BOUND_OBJECT_TAG or'ed with the flags below.
    std::uint32_t tag;
    ScriptClass* scriptClass;
    void* object;
};

/// The upper three bytes of every bound object's tag: "S", "O", "B".
constexpr std::uint32_t BOUND_OBJECT_TAG = 0x534F4200u;
/// Lua must not change the object.
constexpr std::uint32_t BOUND_OBJECT_CONST = 1u;
/// Lua owns the object and deletes it when the userdata is collected.
constexpr std::uint32_t BOUND_OBJECT_ADOPTED = 2u;

/// The bound object at index, or null when the value there is no full userdata of a bound
/// object's size whose tag carries all bits of BOUND_OBJECT_TAG.
BoundObject* toBoundObject(lua_State* L, int index);

/// The descriptor of one class bound to Lua: its Lua name and namespace and its ancestors
/// for constant-time is-a tests. One static descriptor per class, for the whole run. Each
/// raw state keeps its own class table and metatables in its registry, under keys made
/// from the descriptor's address, so any number of open states keep their classes and a
/// closed state takes its entries with it.
class ScriptClass
{
public:
    using DestroyFunction = void (*)(void* object);
    using ToStringFunction = void (*)(std::ostream& out, const void* object);
    using EqualFunction = bool (*)(const void* first, const void* second);

    /// namespaceParts is a list of static texts ending with an empty text (or null for a
    /// global class); className is static too. Neither is copied.
    ScriptClass(const char* const* namespaceParts, const char* className, ScriptClass* parent,
                DestroyFunction destroyFunction);

    ScriptClass(const ScriptClass&) = delete;
    ScriptClass& operator=(const ScriptClass&) = delete;

    /// Creates the class table at its namespace path and both metatables, registering the
    /// parents first. Does nothing when the class is registered in L's raw state already.
    void registerToLua(lua_State* L);
    /// Stores the value on top of the stack into the class table under name and pops it.
    void setClassMember(lua_State* L, const char* name);
    /// Pushes the class table (nil before registration).
    void pushClassTable(lua_State* L) const;
    /// True for this class and each of its ancestors; one compare and one index. Inline, as
    /// every object argument of every bound call asks it.
    bool isDerivedFrom(const ScriptClass& other) const
    {
        if (m_hash == other.m_hash)
            return true;
        const std::uint32_t otherDepth = other.m_ancestors.size();
        return otherDepth < m_ancestors.size() && m_ancestors[otherDepth]->m_hash == other.m_hash;
    }

    void setEqualFunction(EqualFunction function) { m_equalFunction = function; }
    void setToStringFunction(ToStringFunction function) { m_toStringFunction = function; }
    /// Lets "__eq" compare object pointers when there is no equality function.
    void allowPointerComparison() { m_allowPointerComparison = true; }

    DestroyFunction getDestroyFunction() const { return m_destroyFunction; }
    EqualFunction getEqualFunction() const { return m_equalFunction; }
    ToStringFunction getToStringFunction() const { return m_toStringFunction; }
    bool isPointerComparisonAllowed() const { return m_allowPointerComparison; }
    std::uint32_t getHash() const { return m_hash; }
    /// The namespace parts and the class name joined by ".".
    const char* getFullName() const { return m_fullName.getChars(); }
    const char* getClassName() const { return m_className; }
    /// The namespace parts, ended by an empty text.
    const char* const* getNamespaceParts() const { return m_namespaceParts; }
    /// The number of ancestors.
    std::uint32_t getDepth() const { return m_ancestors.size(); }
    /// Whether registerToLua has run in L's raw state.
    bool isRegisteredIn(lua_State* L) const;

    /// Pushes nil for a null object; otherwise a new bound object with the flags and the
    /// metatable they call for.
    void pushBoundObject(lua_State* L, const void* object, std::uint32_t flags);
    /// Gives the userdata on top of the stack the adopted metatable when flags has
    /// BOUND_OBJECT_ADOPTED, the plain one otherwise.
    void setObjectMetatable(lua_State* L, std::uint32_t flags);

    /// The hash of a full name, as the descriptors compute it.
    static std::uint32_t hashName(const char* fullName);
    /// Creates the missing tables of engine.base.mathbase.GameDirections under the globals;
    /// the stack is left as it was.
    static void ensureGameDirectionsTables(lua_State* L);

private:
    /// Pushes the registry entry under key (nil when missing).
    static void pushEntry(lua_State* L, const void* key);

    /// Only their addresses count: they are the registry keys of this class's tables.
    char m_classTableKey = 0;
    char m_plainMetatableKey = 0;
    char m_adoptedMetatableKey = 0;
    std::uint32_t m_hash = 0;
    const char* const* m_namespaceParts;
    const char* m_className;
    DestroyFunction m_destroyFunction;
    /// The root first, the direct parent last.
    qz::container::Vector<ScriptClass*> m_ancestors;
    qz::string::TemporaryHeapString m_fullName;
    ToStringFunction m_toStringFunction = nullptr;
    EqualFunction m_equalFunction = nullptr;
    bool m_allowPointerComparison = false;
};

} // namespace qz::script
