#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Color3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <iosfwd>

struct lua_State;

namespace qz::script {
class ScriptClass;
class ScriptObject;
} // namespace qz::script

namespace qz::engine::base {

namespace detail {

/// The value an out-of-range read returns and resize puts into new elements. Most kinds
/// use their default construction; the rotation and colour kinds differ.
template <typename T>
struct PropertyArrayZero
{
    static T get() { return T(); }
};

template <>
struct PropertyArrayZero<qz::math::Quaternion<float>>
{
    static qz::math::Quaternion<float> get() { return qz::math::Quaternion<float>(0.0f, 0.0f, 0.0f, 1.0f); }
};

template <>
struct PropertyArrayZero<qz::math::Color3<float>>
{
    static qz::math::Color3<float> get() { return qz::math::Color3<float>(1.0f, 1.0f, 1.0f); }
};

/// Element equality of the arrays: exact for numbers, vectors, colours and handles;
/// identity for interned strings; length and bytes for heap strings. Rotations compare as
/// rotations, so q and -q are equal.
template <typename T>
inline bool propertyArrayElementsEqual(const T& a, const T& b)
{
    return a == b;
}

template <>
inline bool propertyArrayElementsEqual(const qz::math::Quaternion<float>& a, const qz::math::Quaternion<float>& b)
{
    return a.isSameRotation(b);
}

} // namespace detail

/// A growable array of one element kind, held by value by objects (handle lists, key-frame
/// values, names) and copied whole when a script assigns an array property. Its only data
/// is the engine Vector; it has no virtual operations.
///
/// The twelve kinds named in PropertyArrayTypes.h are each a Lua class of the same name
/// (see registerPropertyArrayClasses); their script-facing operations are instantiated in
/// PropertyArray.cpp for those kinds only.
template <typename T>
class PropertyArray
{
public:
    using value_type = T;
    using VectorType = qz::container::Vector<T>;

    PropertyArray() = default;
    /// Builds the array from a script value: nil gives an empty array, a table its values
    /// in the order of Lua's next. Engine callers get no script error: when the value or
    /// one of the table's values is not of the kind, the array is left empty (the script
    /// constructor raises the error itself).
    explicit PropertyArray(const qz::script::ScriptObject& value);

    PropertyArray(const PropertyArray&) = default;
    PropertyArray(PropertyArray&&) noexcept = default;
    PropertyArray& operator=(const PropertyArray&) = default;
    PropertyArray& operator=(PropertyArray&&) noexcept = default;
    ~PropertyArray() = default;

    /// The element at index, or the kind's zero value when index is out of range.
    T getForLua(std::uint32_t index) const
    {
        return index < m_values.size() ? m_values[index] : getZeroValue();
    }

    /// Replaces the element at index; an out-of-range index changes nothing. Strings keep
    /// their own references (DynamicString) or buffers (TemporaryHeapString) through their
    /// assignment, which is safe when value is the element itself.
    void setForLua(std::uint32_t index, const T& value)
    {
        if (index < m_values.size()) {
            m_values[index] = value;
        }
    }

    /// Grows to count with copies of the zero value (the capacity becomes exactly count
    /// when it is below it) or destroys the elements from count on. Counts beyond the
    /// signed 32-bit range (a negative count from a script) are refused: false, nothing
    /// changed. Growth that cannot be allocated throws std::bad_alloc, nothing changed.
    bool resize(std::uint32_t count)
    {
        if (count > MAX_COUNT) {
            return false;
        }
        m_values.resize(count, getZeroValue());
        return true;
    }

    std::uint32_t getSize() const { return m_values.size(); }
    bool isEmpty() const { return m_values.size() == 0; }

    /// Appends value (the capacity doubles, starting at 1).
    bool pushBack(const T& value) { return m_values.pushBack(value); }
    /// Destroys every element and frees the storage.
    void clear() { m_values.clearAndFree(); }

    /// Unchecked element access for engine code that has checked the index.
    const T& operator[](std::uint32_t index) const { return m_values[index]; }
    T& operator[](std::uint32_t index) { return m_values[index]; }

    const T* begin() const { return m_values.begin(); }
    const T* end() const { return m_values.end(); }

    const VectorType& getVector() const { return m_values; }
    VectorType& getVector() { return m_values; }

    /// The same size and every element equal by the kind's rule.
    friend bool operator==(const PropertyArray& a, const PropertyArray& b)
    {
        const std::uint32_t count = a.m_values.size();
        if (count != b.m_values.size()) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!detail::propertyArrayElementsEqual(a.m_values[i], b.m_values[i])) {
                return false;
            }
        }
        return true;
    }
    friend bool operator!=(const PropertyArray& a, const PropertyArray& b) { return !(a == b); }

    static T getZeroValue() { return detail::PropertyArrayZero<T>::get(); }

    /// The kind's Lua class, created on the first call and kept for the whole run.
    static qz::script::ScriptClass& getScriptClass();
    /// A new array built from a script value (see the constructor), or null when the array
    /// object cannot be allocated or a value is not of the kind. The caller owns it.
    static PropertyArray* createFromLua(const qz::script::ScriptObject& value);
    /// Writes the text form, e.g. IntPropertyArray({1, 2, 3}); returns out.
    static std::ostream& writeText(std::ostream& out, const PropertyArray& array);
    /// The Lua class name of the kind ("IntPropertyArray").
    static const char* getClassName();

    /// The largest count resize accepts.
    static constexpr std::uint32_t MAX_COUNT = 0x7FFFFFFFu;

private:
    VectorType m_values;
};

/// Makes the twelve array classes known to a Lua state: class table, constructor and the
/// functions "get", "set", "resize", "getSize" and "isEmpty". A class whose name is already
/// a non-nil global is skipped, so registering twice changes nothing.
void registerPropertyArrayClasses(lua_State* L);

extern template class PropertyArray<std::int32_t>;
extern template class PropertyArray<float>;
extern template class PropertyArray<handle::UH>;
extern template class PropertyArray<qz::math::Vec2<float>>;
extern template class PropertyArray<qz::math::Vec3<float>>;
extern template class PropertyArray<qz::math::Vec4<float>>;
extern template class PropertyArray<qz::math::Quaternion<float>>;
extern template class PropertyArray<qz::math::Color3<float>>;
extern template class PropertyArray<qz::string::DynamicString>;
extern template class PropertyArray<qz::string::TemporaryHeapString>;
extern template class PropertyArray<handle::StateContextHandle>;
extern template class PropertyArray<handle::GlobalContextHandle>;

} // namespace qz::engine::base
