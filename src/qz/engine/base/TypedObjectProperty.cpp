#include "qz/engine/base/TypedObjectProperty.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/TempObjectInputStream.h"
#include "qz/engine/base/streambase/TempObjectOutputStream.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaBitSetTimeTypes.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <new>
#include <type_traits>
#include <vector>

namespace qz::engine::base {

namespace {

using streambase::ObjectInputStream;
using streambase::ObjectOutputStream;
using streambase::TempObjectInputStream;
using streambase::TempObjectOutputStream;

/// A 32-bit element count, refused when elements of at least minElementSize bytes could
/// not fit in the bytes left: the stream fails (position at its end) and the count is 0.
template <class In>
std::uint32_t readElementCount(In& in, std::uint32_t minElementSize)
{
    const std::uint32_t count = in.read32();
    if (count > in.getBytesLeft() / minElementSize)
    {
        in.skip(in.getBytesLeft() + 1);
        return 0;
    }
    return count;
}

// ---- Per value type: stream encoding, script conversion, equality --------------------
//
// Each Codec<T> has MIN_SIZE (the fewest bytes one encoded value takes), write (either
// output stream), read (either input stream; handles resolved at once), readDeferred
// (object streams: handles left to the stream's resolution when a target property is
// given), fromLua, push and equal.

template <typename T>
struct Codec;

/// What most codecs share: reads are the same for both streams and equality is ==.
template <typename T>
struct CodecBase
{
    static void readDeferred(ObjectInputStream& in, T& value, const PropertyStreamTarget&)
    {
        Codec<T>::read(in, value);
    }
    static bool equal(const T& a, const T& b) { return a == b; }
    /// Moves one value from an input stream to an output stream of the other encoding.
    template <class In, class Out>
    static void copy(In& in, Out& out)
    {
        T value{};
        Codec<T>::read(in, value);
        Codec<T>::write(out, value);
    }
};

/// Handles move between streams as the GUIDs they were written as: nothing needs to be
/// resolved, and an object that is not there does not turn into the none handle.
template <int GUID_COUNT>
struct HandleCopy
{
    template <class In, class Out>
    static void copy(In& in, Out& out)
    {
        for (int i = 0; i < GUID_COUNT; ++i)
        {
            GUID guid;
            in.readGUID(guid);
            out.writeGUID(guid);
        }
    }
};

/// Integers: the low bytes of the value, little-endian; scripts give a number that is
/// narrowed to float, truncated toward zero and then cut to the width.
template <typename T>
struct IntegerCodec : CodecBase<T>
{
    static constexpr std::uint32_t MIN_SIZE = sizeof(T);

    template <class Out>
    static void write(Out& out, T value)
    {
        if constexpr (sizeof(T) == 1)
            out.write8(static_cast<std::uint8_t>(value));
        else if constexpr (sizeof(T) == 2)
            out.write16(static_cast<std::uint16_t>(value));
        else
            out.write32(static_cast<std::uint32_t>(value));
    }
    template <class In>
    static void read(In& in, T& value)
    {
        if constexpr (sizeof(T) == 1)
            value = static_cast<T>(in.read8());
        else if constexpr (sizeof(T) == 2)
            value = static_cast<T>(in.read16());
        else
            value = static_cast<T>(in.read32());
    }
    static bool fromLua(lua_State* L, int index, T& value)
    {
        if constexpr (std::is_same_v<T, std::uint32_t>)
            return qz::script::luaToUnsignedInt(L, index, value);
        std::int32_t number = 0;
        if (!qz::script::luaToInt(L, index, number))
            return false;
        value = static_cast<T>(number);
        return true;
    }
    static void push(lua_State* L, T value) { qz::script::pushValue(L, value); }
};

template <>
struct Codec<std::int8_t> : IntegerCodec<std::int8_t>
{
};
template <>
struct Codec<std::int16_t> : IntegerCodec<std::int16_t>
{
};
template <>
struct Codec<std::int32_t> : IntegerCodec<std::int32_t>
{
};
template <>
struct Codec<std::uint32_t> : IntegerCodec<std::uint32_t>
{
};

template <>
struct Codec<bool> : CodecBase<bool>
{
    static constexpr std::uint32_t MIN_SIZE = 1;
    template <class Out>
    static void write(Out& out, bool value)
    {
        out.writeBool(value);
    }
    template <class In>
    static void read(In& in, bool& value)
    {
        value = in.readBool();
    }
    static bool fromLua(lua_State* L, int index, bool& value) { return qz::script::luaToBool(L, index, value); }
    static void push(lua_State* L, bool value) { qz::script::pushValue(L, value); }
};

template <>
struct Codec<float> : CodecBase<float>
{
    static constexpr std::uint32_t MIN_SIZE = 4;
    template <class Out>
    static void write(Out& out, float value)
    {
        out.writeFloat(value);
    }
    template <class In>
    static void read(In& in, float& value)
    {
        value = in.readFloat();
    }
    static bool fromLua(lua_State* L, int index, float& value)
    {
        return lua_type(L, index) == LUA_TNUMBER && qz::script::luaToFloat(L, index, value);
    }
    static void push(lua_State* L, float value) { qz::script::pushValue(L, value); }
};

/// Value types that scripts see as bound objects of the script class of the same name;
/// scripts receive copies they own.
template <typename T>
struct BoundValueCodec : CodecBase<T>
{
    static bool fromLua(lua_State* L, int index, T& value) { return qz::script::readValueCopy(L, index, value); }
    static void push(lua_State* L, const T& value) { qz::script::pushValueCopy(L, value); }
};

/// Vectors, rotations and colours: their 32-bit float components in order.
template <typename T, int COUNT>
struct ComponentsCodec : BoundValueCodec<T>
{
    static_assert(sizeof(T) == 4 * COUNT, "components must be packed floats");
    static constexpr std::uint32_t MIN_SIZE = 4 * COUNT;

    template <class Out>
    static void write(Out& out, const T& value)
    {
        if constexpr (COUNT == 2)
            out.write32x2(&value);
        else if constexpr (COUNT == 3)
            out.write32x3(&value);
        else
            out.write32x4(&value);
    }
    template <class In>
    static void read(In& in, T& value)
    {
        if constexpr (COUNT == 2)
            in.read32x2(&value);
        else if constexpr (COUNT == 3)
            in.read32x3(&value);
        else
            in.read32x4(&value);
    }
};

template <>
struct Codec<qz::math::Vec2<float>> : ComponentsCodec<qz::math::Vec2<float>, 2>
{
};
template <>
struct Codec<qz::math::Vec3<float>> : ComponentsCodec<qz::math::Vec3<float>, 3>
{
};
template <>
struct Codec<qz::math::Color3<float>> : ComponentsCodec<qz::math::Color3<float>, 3>
{
};
template <>
struct Codec<qz::math::Quaternion<float>> : ComponentsCodec<qz::math::Quaternion<float>, 4>
{
    /// q and -q are the same rotation.
    static bool equal(const qz::math::Quaternion<float>& a, const qz::math::Quaternion<float>& b)
    {
        return a.isSameRotation(b);
    }
};

template <>
struct Codec<qz::time::Time> : BoundValueCodec<qz::time::Time>
{
    static constexpr std::uint32_t MIN_SIZE = 8;
    template <class Out>
    static void write(Out& out, const qz::time::Time& value)
    {
        out.writeDouble(value.getSeconds());
    }
    template <class In>
    static void read(In& in, qz::time::Time& value)
    {
        value = qz::time::Time(in.readDouble());
    }
};

template <>
struct Codec<GUID> : BoundValueCodec<GUID>
{
    static constexpr std::uint32_t MIN_SIZE = 16;
    template <class Out>
    static void write(Out& out, const GUID& value)
    {
        out.writeGUID(value);
    }
    template <class In>
    static void read(In& in, GUID& value)
    {
        in.readGUID(value);
    }
    static void readDeferred(ObjectInputStream& in, GUID& value, const PropertyStreamTarget& target)
    {
        if (target.property != nullptr)
            in.readPropertyGUID(target.property, target.node, value);
        else
            in.readGUID(value);
    }
};

template <>
struct Codec<handle::UH> : CodecBase<handle::UH>, HandleCopy<1>
{
    using HandleCopy<1>::copy;
    static constexpr std::uint32_t MIN_SIZE = 16;
    template <class Out>
    static void write(Out& out, handle::UH value)
    {
        out.writeUH(value);
    }
    template <class In>
    static void read(In& in, handle::UH& value)
    {
        in.readUH(value);
    }
    static void readDeferred(ObjectInputStream& in, handle::UH& value, const PropertyStreamTarget& target)
    {
        if (target.property != nullptr)
            in.readUHDeferred(target.property->getStreamHandleTarget(), target.node, value);
        else
            in.readUH(value);
    }
    static bool fromLua(lua_State* L, int index, handle::UH& value) { return qz::script::readUH(L, index, value); }
    static void push(lua_State* L, handle::UH value) { qz::script::pushUHCopy(L, value); }
};

template <>
struct Codec<handle::StateContextHandle> : BoundValueCodec<handle::StateContextHandle>, HandleCopy<2>
{
    using HandleCopy<2>::copy;
    static constexpr std::uint32_t MIN_SIZE = 32;
    template <class Out>
    static void write(Out& out, const handle::StateContextHandle& value)
    {
        out.writeSCH(value);
    }
    template <class In>
    static void read(In& in, handle::StateContextHandle& value)
    {
        in.readSCH(value);
    }
    static void readDeferred(ObjectInputStream& in, handle::StateContextHandle& value,
                             const PropertyStreamTarget& target)
    {
        if (target.property != nullptr)
            in.readSCHDeferred(target.property->getStreamHandleTarget(), target.node, value);
        else
            in.readSCH(value);
    }
};

template <>
struct Codec<handle::GlobalContextHandle> : BoundValueCodec<handle::GlobalContextHandle>, HandleCopy<3>
{
    using HandleCopy<3>::copy;
    static constexpr std::uint32_t MIN_SIZE = 48;
    template <class Out>
    static void write(Out& out, const handle::GlobalContextHandle& value)
    {
        out.writeGCH(value);
    }
    template <class In>
    static void read(In& in, handle::GlobalContextHandle& value)
    {
        in.readGCH(value);
    }
};

/// Scripts give strings only (numbers are refused, although Lua could convert them).
template <typename T>
bool stringFromLua(lua_State* L, int index, T& value)
{
    if (lua_type(L, index) != LUA_TSTRING)
        return false;
    if constexpr (std::is_same_v<T, qz::string::DynamicString>)
        return qz::script::luaToDynamicString(L, index, value);
    else
        return qz::script::luaToTemporaryHeapString(L, index, value);
}

template <>
struct Codec<qz::string::DynamicString> : CodecBase<qz::string::DynamicString>
{
    static constexpr std::uint32_t MIN_SIZE = 1;
    /// Temporary streams carry the characters, object streams the string table index.
    template <class Out>
    static void write(Out& out, const qz::string::DynamicString& value)
    {
        out.writeString(value);
    }
    template <class In>
    static void read(In& in, qz::string::DynamicString& value)
    {
        value = qz::string::DynamicString();
        in.readString(value);
    }
    static bool fromLua(lua_State* L, int index, qz::string::DynamicString& value)
    {
        return stringFromLua(L, index, value);
    }
    static void push(lua_State* L, const qz::string::DynamicString& value) { qz::script::pushValue(L, value); }
};

template <>
struct Codec<qz::string::TemporaryHeapString> : CodecBase<qz::string::TemporaryHeapString>
{
    static constexpr std::uint32_t MIN_SIZE = 1;
    template <class Out>
    static void write(Out& out, const qz::string::TemporaryHeapString& value)
    {
        out.writeCString(value.getChars());
    }
    template <class In>
    static void read(In& in, qz::string::TemporaryHeapString& value)
    {
        value = qz::string::TemporaryHeapString(in.readCString());
    }
    static bool fromLua(lua_State* L, int index, qz::string::TemporaryHeapString& value)
    {
        return stringFromLua(L, index, value);
    }
    static void push(lua_State* L, const qz::string::TemporaryHeapString& value) { qz::script::pushValue(L, value); }
    static bool equal(const qz::string::TemporaryHeapString& a, const qz::string::TemporaryHeapString& b)
    {
        return a.equals(b);
    }
};

/// A bit set: its type's name (as a string of the stream), a 32-bit word count and the
/// words. A type the process does not know reads as the empty set; words beyond the
/// type's own count are dropped and missing ones are 0.
template <>
struct Codec<qz::container::BitSet> : BoundValueCodec<qz::container::BitSet>
{
    static constexpr std::uint32_t MIN_SIZE = 5;
    template <class Out>
    static void write(Out& out, const qz::container::BitSet& value)
    {
        out.writeString(value.getType().getName());
        out.write32(value.getWordCount());
        for (std::uint32_t i = 0; i < value.getWordCount(); ++i)
            out.write32(value.getWords()[i]);
    }
    template <class In>
    static void read(In& in, qz::container::BitSet& value)
    {
        qz::string::DynamicString name;
        in.readString(name);
        const std::uint32_t count = readElementCount(in, 4);
        std::vector<std::uint32_t> words(count);
        for (std::uint32_t& word : words)
            word = in.read32();
        const qz::container::BitSetType* type = qz::container::BitSetTypeManager::getInstance()->findTypeByName(name);
        if (type == nullptr || type->getWordCount() == 0)
        {
            value = type != nullptr ? qz::container::BitSet(*type) : qz::container::BitSet();
            return;
        }
        words.resize(type->getWordCount(), 0);
        value = qz::container::BitSet(*type, words.data());
    }
};

/// Arrays: a 32-bit count, then each element; a count the bytes left cannot hold fails the
/// stream and reads as empty. Handle arrays of object streams resolve like single handles.
/// Scripts give an array object of the kind's class (const or not) and receive a const
/// copy that they own: a view into the object could outlive it.
template <typename E>
struct Codec<PropertyArray<E>> : CodecBase<PropertyArray<E>>
{
    using Array = PropertyArray<E>;
    static constexpr std::uint32_t MIN_SIZE = 4;

    template <class Out>
    static void write(Out& out, const Array& value)
    {
        out.write32(value.getSize());
        for (const E& element : value)
            Codec<E>::write(out, element);
    }
    template <class In>
    static void read(In& in, Array& value)
    {
        if constexpr (std::is_same_v<E, handle::UH>)
            in.readUHArray(value.getVector());
        else if constexpr (std::is_same_v<E, handle::StateContextHandle>)
            in.readSCHArray(value.getVector());
        else if constexpr (std::is_same_v<E, handle::GlobalContextHandle>)
            in.readGCHArray(value.getVector());
        else
        {
            const std::uint32_t count = readElementCount(in, Codec<E>::MIN_SIZE);
            value.getVector().clear();
            value.getVector().resize(count);
            for (E& element : value.getVector())
                Codec<E>::read(in, element);
        }
    }
    template <class In, class Out>
    static void copy(In& in, Out& out)
    {
        const std::uint32_t count = readElementCount(in, Codec<E>::MIN_SIZE);
        out.write32(count);
        for (std::uint32_t i = 0; i < count; ++i)
            Codec<E>::copy(in, out);
    }
    static void readDeferred(ObjectInputStream& in, Array& value, const PropertyStreamTarget& target)
    {
        if (target.property == nullptr)
            read(in, value);
        else if constexpr (std::is_same_v<E, handle::UH>)
            in.readUHArrayDeferred(target.property->getStreamHandleTarget(), target.node, value.getVector());
        else if constexpr (std::is_same_v<E, handle::StateContextHandle>)
            in.readSCHArrayDeferred(target.property->getStreamHandleTarget(), target.node, value.getVector());
        else if constexpr (std::is_same_v<E, handle::GlobalContextHandle>)
            in.readGCHArrayDeferred(target.property->getStreamHandleTarget(), target.node, value.getVector());
        else
            read(in, value);
    }
    static bool fromLua(lua_State* L, int index, Array& value)
    {
        const Array* array = nullptr;
        if (!qz::script::luaToObject(L, index, 0u, false, array, Array::getScriptClass()))
            return false;
        value = *array;
        return true;
    }
    static void push(lua_State* L, const Array& value)
    {
        Array::getScriptClass().pushBoundObject(L, new (std::nothrow) Array(value),
                                                qz::script::BOUND_OBJECT_ADOPTED | qz::script::BOUND_OBJECT_CONST);
    }
};

template <typename Kind>
constexpr bool IS_ENUM_KIND = std::is_same_v<Kind, EnumPropertyKind>;

} // namespace

// ---- TypedObjectPropertyBase -----------------------------------------------------------

template <typename Kind>
TypedObjectPropertyBase<Kind>::TypedObjectPropertyBase(std::int32_t index, const qz::string::DynamicString& name,
                                                       Param defaultValue, const char* flagText,
                                                       const char* description)
    : Pair(index, name, Kind::CODE, flagText, description), m_defaultValue(defaultValue)
{
}

template <typename Kind>
const char* TypedObjectPropertyBase<Kind>::getTypeName() const
{
    return Kind::typeName();
}

template <typename Kind>
bool TypedObjectPropertyBase<Kind>::valuesEqual(const Value& a, const Value& b)
{
    return Codec<Value>::equal(a, b);
}

template <typename Kind>
auto TypedObjectPropertyBase<Kind>::readValue(TempObjectInputStream& in) -> Value
{
    Value value{};
    if constexpr (IS_ENUM_KIND<Kind>)
        value = in.read8();
    else
        Codec<Value>::read(in, value);
    return value;
}

template <typename Kind>
auto TypedObjectPropertyBase<Kind>::readValue(ObjectInputStream& in, const PropertyStreamTarget& target) -> Value
{
    Value value{};
    if constexpr (IS_ENUM_KIND<Kind>)
    {
        // Files of layout versions 1 to 16 stored enums as 32-bit values; the current
        // layout (0) and later versions store one byte.
        const std::int32_t version = in.getVersion();
        value = version >= 1 && version <= 16 ? static_cast<std::int32_t>(in.read32()) : in.read8();
    }
    else
        Codec<Value>::readDeferred(in, value, target);
    return value;
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::writeValue(TempObjectOutputStream& out, const Value& value)
{
    if constexpr (IS_ENUM_KIND<Kind>)
        out.write8(static_cast<std::uint8_t>(value));
    else
        Codec<Value>::write(out, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::writeValue(ObjectOutputStream& out, const Value& value)
{
    if constexpr (IS_ENUM_KIND<Kind>)
        out.write8(static_cast<std::uint8_t>(value));
    else
        Codec<Value>::write(out, value);
}

template <typename Kind>
bool TypedObjectPropertyBase<Kind>::setFromLua(treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value)
{
    // Enum values are checked against their enum type by the per-class forms.
    if constexpr (IS_ENUM_KIND<Kind>)
        return false;
    else
    {
        Value converted{};
        lua_State* L = value.getState();
        bool accepted = false;
        if (L == nullptr)
        {
            // A value without a state is nil, which only a Bool takes (as false).
            accepted = std::is_same_v<Value, bool>;
        }
        else
        {
            value.push(L);
            accepted = Codec<Value>::fromLua(L, lua_gettop(L), converted);
            lua_pop(L, 1);
        }
        if (!accepted)
            return false;
        Pair::setPair(*this, obj, converted);
        return true;
    }
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::pushValueToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const
{
    // Enum values are pushed as their enum type's constants by the per-class forms.
    if constexpr (IS_ENUM_KIND<Kind>)
        lua_pushnil(L);
    else
        Codec<Value>::push(L, this->getValue(obj));
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::readValueFromTempStream(treebase::IObjectTreeNode* obj,
                                                            TempObjectInputStream& in)
{
    Pair::setPair(*this, obj, readValue(in));
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::readValueFromStream(treebase::IObjectTreeNode* obj, ObjectInputStream& in)
{
    Pair::setPair(*this, obj, readValue(in, PropertyStreamTarget{this, obj}));
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::writeValueToTempStream(const treebase::IObjectTreeNode* obj,
                                                           TempObjectOutputStream& out) const
{
    writeValue(out, this->getValue(obj));
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::writeValueToStream(const treebase::IObjectTreeNode* obj,
                                                       ObjectOutputStream& out) const
{
    writeValue(out, this->getValue(obj));
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::readValueFromTempStreamIfChanged(treebase::IObjectTreeNode* obj,
                                                                     TempObjectInputStream& in)
{
    const Value value = readValue(in);
    if (!valuesEqual(value, Pair::getPair(*this, obj)))
        Pair::setPair(*this, obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::copyValueFromTempStreamToStream(TempObjectInputStream& in,
                                                                    ObjectOutputStream& out) const
{
    if constexpr (IS_ENUM_KIND<Kind>)
        writeValue(out, readValue(in));
    else
        Codec<Value>::copy(in, out);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::copyValueFromStreamToTempStream(ObjectInputStream& in,
                                                                    TempObjectOutputStream& out) const
{
    if constexpr (IS_ENUM_KIND<Kind>)
        writeValue(out, readValue(in, PropertyStreamTarget{}));
    else
        Codec<Value>::copy(in, out);
}

template <typename Kind>
bool TypedObjectPropertyBase<Kind>::copyValue(const treebase::IObjectTreeNode* obj, ObjectProperty& other,
                                              treebase::IObjectTreeNode* otherObj, bool force) const
{
    // A property of another code would ignore the set: nothing would be copied, so the
    // copy is not reported as done.
    if (other.getValueType() != this->getValueType())
        return false;
    const Value value = Pair::getPair(*this, obj);
    if (!force && valuesEqual(Pair::getPair(other, otherObj), value))
        return false;
    Pair::setPair(other, otherObj, value);
    return true;
}

template <typename Kind>
ObjectProperty* TypedObjectPropertyBase<Kind>::createContainer(std::int32_t index,
                                                               const treebase::IObjectTreeNode* obj) const
{
    auto* container = new TypedObjectPropertyContainer<Kind>(
        index, this->getName(), obj != nullptr ? this->getValue(obj) : m_defaultValue, this->getFlagText(),
        this->getDescription());
    container->setFlags(this->getFlags() | ObjectProperty::FLAG_CONTAINER_PROPERTY);
    return container;
}

template <typename Kind>
bool TypedObjectPropertyBase<Kind>::checkValueInitialized(const treebase::IObjectTreeNode* obj) const
{
    if ((this->getFlags() & ObjectProperty::FLAG_NO_UNINITIALIZED_VALUE_CHECK) == 0)
        static_cast<void>(this->getValue(obj));
    return true;
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::resetToDefault(treebase::IObjectTreeNode* obj)
{
    if ((this->getFlags() & ObjectProperty::FLAG_NO_DEFAULT_VALUE_INITIALIZATION) == 0)
        this->setValue(obj, m_defaultValue);
}

template <typename Kind>
template <std::int32_t PairCode, typename T>
void TypedObjectPropertyBase<Kind>::storeWithoutNotify(treebase::IObjectTreeNode* obj, const T& value)
{
    if constexpr (Kind::PAIR == PairCode)
        this->setValue(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setUHWithoutNotify(treebase::IObjectTreeNode* obj, handle::UH value)
{
    storeWithoutNotify<ObjectProperty::TYPE_UH>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setUHPropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj,
                                                                    const UHPropertyArray& value)
{
    storeWithoutNotify<ObjectProperty::TYPE_UH_ARRAY>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setStateContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                                                       const handle::StateContextHandle& value)
{
    storeWithoutNotify<ObjectProperty::TYPE_STATE_CONTEXT_HANDLE>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setStateContextHandlePropertyArrayWithoutNotify(
    treebase::IObjectTreeNode* obj, const StateContextHandlePropertyArray& value)
{
    storeWithoutNotify<ObjectProperty::TYPE_STATE_CONTEXT_HANDLE_ARRAY>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setGlobalContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                                                        const handle::GlobalContextHandle& value)
{
    storeWithoutNotify<ObjectProperty::TYPE_GLOBAL_CONTEXT_HANDLE>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::setGlobalContextHandlePropertyArrayWithoutNotify(
    treebase::IObjectTreeNode* obj, const GlobalContextHandlePropertyArray& value)
{
    storeWithoutNotify<ObjectProperty::TYPE_GLOBAL_CONTEXT_HANDLE_ARRAY>(obj, value);
}

template <typename Kind>
void TypedObjectPropertyBase<Kind>::storeAsContainer(treebase::IObjectTreeNode* obj, Param value)
{
    // value may be the stored value itself: copy it before anything is replaced.
    Value previous(value);
    std::swap(previous, m_defaultValue);
    if (!this->acceptContainerChange(obj))
        m_defaultValue = std::move(previous);
}

// ---- TypedObjectPropertyContainer ------------------------------------------------------

template <typename Kind>
ObjectProperty* TypedObjectPropertyContainer<Kind>::clone() const
{
    auto* copy = new TypedObjectPropertyContainer(this->getIndex(), this->getName(), this->m_defaultValue,
                                                  this->getFlagText(), this->getDescription());
    copy->setFlags(this->getFlags());
    return copy;
}

#define QZ_OBJECT_PROPERTY_INSTANTIATE(Name, Code, PairCode)                                                         \
    template class TypedObjectPropertyBase<Name##PropertyKind>;                                                      \
    template class TypedObjectPropertyContainer<Name##PropertyKind>;
QZ_OBJECT_PROPERTY_KINDS(QZ_OBJECT_PROPERTY_INSTANTIATE)
#undef QZ_OBJECT_PROPERTY_INSTANTIATE
template class TypedObjectPropertyBase<EnumPropertyKind>;

} // namespace qz::engine::base
