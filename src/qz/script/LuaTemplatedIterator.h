#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/SharedPointer.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaContainer.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <cstdint>

struct lua_State;

namespace qz::script {

namespace detail {
/// Pops the value on top of L's stack (keeps lua.h out of this header).
void popLuaValue(lua_State* L);
} // namespace detail

/// The text raised when an iterator is built from something that is not a writable
/// LuaContainer: the template's name, "::LuaTemplatedIterator - " and the reason.
inline constexpr const char* LUA_TEMPLATED_ITERATOR_ERROR_PREFIX = "qz::script::LuaTemplatedIterator::LuaTemplatedIterator - ";
inline constexpr const char* LUA_TEMPLATED_ITERATOR_NOT_CONTAINER =
    "LuaTemplatedIterator expects LuaContainer which is not const";

/// An iterator that scripts step through with "next": the elements of a LuaContainer,
/// copied when it is built (as Stored values, converted from the container's elements), so
/// that neither the vector nor the container is needed afterwards. Copies share what is
/// left: an element taken through one is gone for all.
template <typename Stored>
class LuaTemplatedIterator
{
public:
    /// endValue is what next gives once every element was taken.
    LuaTemplatedIterator(lua_State* L, const Stored& endValue)
        : m_state(L), m_remaining(new Remaining), m_endValue(endValue)
    {
    }
    LuaTemplatedIterator(const LuaTemplatedIterator&) = default;
    LuaTemplatedIterator& operator=(const LuaTemplatedIterator&) = delete;
    virtual ~LuaTemplatedIterator() = default;

    /// The Lua class the iterator is pushed with.
    virtual ScriptClass& getLuaClass() const = 0;

    /// Copies the elements of the container that containerReference holds when its type id
    /// is expectedTypeId (each converted by convert), else marks the init failed and keeps
    /// none. False, taking nothing, when the value is not a writable LuaContainer: the
    /// caller raises the error texts above.
    template <typename Element, typename Convert>
    bool takeFrom(const ScriptObject& containerReference, std::uint32_t expectedTypeId, Convert convert)
    {
        containerReference.push(m_state);
        LuaContainer* container = nullptr;
        const bool read = luaToObject(m_state, -1, BOUND_OBJECT_CONST, false, container, LuaContainer::getScriptClass());
        detail::popLuaValue(m_state);
        if (!read)
            return false;
        Remaining& remaining = *m_remaining;
        remaining.elements.clear();
        if (container->getTypeId() != expectedTypeId || container->getVector() == nullptr)
        {
            m_initFailed = true;
            return true;
        }
        const auto& vector = *static_cast<const qz::container::Vector<Element>*>(container->getVector());
        // Last first, so that taking one is taking the last entry.
        for (std::uint32_t i = vector.size(); i > 0; --i)
            remaining.elements.pushBack(convert(vector[i - 1]));
        m_initFailed = false;
        return true;
    }

    /// The earliest element not yet taken, or the end value.
    Stored next()
    {
        Remaining& remaining = *m_remaining;
        if (remaining.elements.empty())
            return m_endValue;
        Stored element = remaining.elements.back();
        remaining.elements.popBack();
        return element;
    }

    bool hasInitFailed() const { return m_initFailed; }
    lua_State* getState() const { return m_state; }
    std::uint32_t getRemainingCount() const { return m_remaining->elements.size(); }

private:
    struct Remaining
    {
        qz::container::Vector<Stored> elements;
    };

    lua_State* m_state;
    bool m_initFailed = false;
    qz::lang::SharedPointer<Remaining> m_remaining;
    Stored m_endValue;
};

} // namespace qz::script
