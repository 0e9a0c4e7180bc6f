#include "qz/engine/base/PropertyArray.h"

#include "qz/engine/base/ValueTextFormats.h"
#include "qz/lang/FloatToInt.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <cstdio>
#include <new>
#include <ostream>

namespace qz::engine::base {

namespace {

using qz::engine::base::handle::GlobalContextHandle;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;
using qz::math::Color3;
using qz::math::Quaternion;
using qz::math::Vec2;
using qz::math::Vec3;
using qz::math::Vec4;
using qz::string::DynamicString;
using qz::string::TemporaryHeapString;

/// Per kind: the Lua class name, the prefix of the constructor's error text, how an element
/// is read from and pushed to Lua, and how it is written in the text form.
template <typename T>
struct ArrayKind;

/// An element that is a bound value object of its own Lua class: any flags, derived
/// classes accepted, nil refused. get pushes an adopted copy.
template <typename T>
struct BoundValueKind
{
    static bool read(lua_State* L, int index, T& out) { return qz::script::readValueCopy(L, index, out); }
    static void push(lua_State* L, const T& value) { qz::script::pushValueCopy(L, value); }
    static void write(std::ostream& out, const T& value)
    {
        // The element's own Lua class knows its text form.
        if (const auto toString = qz::script::getScriptClass<T>().getToStringFunction()) {
            toString(out, &value);
        }
    }
};

template <>
struct ArrayKind<std::int32_t>
{
    static constexpr const char* NAME = "IntPropertyArray";
    static constexpr const char* PREFIX = "qz::engine::base::PropertyArray<int>::PropertyArray - ";
    static bool read(lua_State* L, int index, std::int32_t& out)
    {
        // Numbers and the strings Lua converts to numbers.
        return qz::script::luaToInt(L, index, out);
    }
    static void push(lua_State* L, std::int32_t value) { qz::script::pushValue(L, value); }
    static void write(std::ostream& out, std::int32_t value) { out << value; }
};

template <>
struct ArrayKind<float>
{
    static constexpr const char* NAME = "FloatPropertyArray";
    static constexpr const char* PREFIX = "qz::engine::base::PropertyArray<float>::PropertyArray - ";
    static bool read(lua_State* L, int index, float& out)
    {
        if (lua_type(L, index) != LUA_TNUMBER) {
            return false;
        }
        out = qz::script::narrowToFloat(lua_tonumber(L, index));
        return true;
    }
    static void push(lua_State* L, float value) { qz::script::pushValue(L, value); }
    static void write(std::ostream& out, float value)
    {
        // Six significant digits, whatever the stream's own settings.
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        out << text;
    }
};

template <>
struct ArrayKind<UH> : BoundValueKind<UH>
{
    static constexpr const char* NAME = "UHPropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<struct qz::engine::base::handle::UH>::PropertyArray - ";
};

template <>
struct ArrayKind<Vec2<float>> : BoundValueKind<Vec2<float>>
{
    static constexpr const char* NAME = "VC2PropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::math::Vec2<float> >::PropertyArray - ";
};

template <>
struct ArrayKind<Vec3<float>> : BoundValueKind<Vec3<float>>
{
    static constexpr const char* NAME = "VC3PropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::math::Vec3<float> >::PropertyArray - ";
};

template <>
struct ArrayKind<Vec4<float>> : BoundValueKind<Vec4<float>>
{
    static constexpr const char* NAME = "VC4PropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::math::Vec4<float> >::PropertyArray - ";
};

template <>
struct ArrayKind<Quaternion<float>> : BoundValueKind<Quaternion<float>>
{
    static constexpr const char* NAME = "QUATPropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::math::Quaternion<float> >::PropertyArray - ";
};

template <>
struct ArrayKind<Color3<float>> : BoundValueKind<Color3<float>>
{
    static constexpr const char* NAME = "COLPropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::math::Color3<float> >::PropertyArray - ";
};

template <>
struct ArrayKind<DynamicString>
{
    static constexpr const char* NAME = "DynamicStringPropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::string::DynamicString>::PropertyArray - ";
    static bool read(lua_State* L, int index, DynamicString& out)
    {
        // A string, or a number taken as its text.
        return qz::script::luaToDynamicString(L, index, out);
    }
    static void push(lua_State* L, const DynamicString& value) { qz::script::pushValue(L, value); }
    static void write(std::ostream& out, const DynamicString& value)
    {
        writeQuotedString(out, value.getChars(), static_cast<std::size_t>(value.getLength()));
    }
};

template <>
struct ArrayKind<TemporaryHeapString>
{
    static constexpr const char* NAME = "TemporaryHeapStringPropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<class qz::string::TemporaryHeapString>::PropertyArray - ";
    static bool read(lua_State* L, int index, TemporaryHeapString& out)
    {
        return qz::script::luaToTemporaryHeapString(L, index, out);
    }
    static void push(lua_State* L, const TemporaryHeapString& value) { qz::script::pushValue(L, value); }
    static void write(std::ostream& out, const TemporaryHeapString& value)
    {
        writeQuotedString(out, value.getChars(), value.getLength());
    }
};

template <>
struct ArrayKind<StateContextHandle> : BoundValueKind<StateContextHandle>
{
    static constexpr const char* NAME = "StateContextHandlePropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<struct qz::engine::base::handle::StateContextHandle>::PropertyArray - ";
};

template <>
struct ArrayKind<GlobalContextHandle> : BoundValueKind<GlobalContextHandle>
{
    static constexpr const char* NAME = "GlobalContextHandlePropertyArray";
    static constexpr const char* PREFIX =
            "qz::engine::base::PropertyArray<struct qz::engine::base::handle::GlobalContextHandle>::PropertyArray - ";
};

/// Appends the values of the table at index (nil: nothing) in the order of Lua's next.
/// False at the first value the kind does not accept, or when index holds neither a table
/// nor nil; the elements read so far stay. The stack is left as it was.
template <typename T>
bool appendFromLua(lua_State* L, int index, PropertyArray<T>& array)
{
    const int type = lua_type(L, index);
    if (type == LUA_TNIL || type == LUA_TNONE) {
        return true;
    }
    if (type != LUA_TTABLE) {
        return false;
    }
    const int table = index < 0 ? lua_gettop(L) + 1 + index : index;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        bool accepted = false;
        {
            T value{};
            accepted = ArrayKind<T>::read(L, -1, value);
            if (accepted) {
                array.pushBack(value);
            }
        }
        lua_pop(L, 1);
        if (!accepted) {
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

/// Reads a script value into a fresh array; false when a value was refused.
template <typename T>
bool fillFromScriptObject(const qz::script::ScriptObject& value, PropertyArray<T>& array)
{
    lua_State* L = value.getState();
    if (L == nullptr || !value.isValid()) {
        return true; // nil, or a value whose state is gone: empty
    }
    value.push(L);
    const bool filled = appendFromLua(L, -1, array);
    lua_pop(L, 1);
    return filled;
}

/// The Lua class's deleter for arrays that scripts own.
template <typename T>
void destroyArray(void* object)
{
    delete static_cast<PropertyArray<T>*>(object);
}

template <typename T>
void writeTextHook(std::ostream& out, const void* object)
{
    PropertyArray<T>::writeText(out, *static_cast<const PropertyArray<T>*>(object));
}

// ---- Script functions ------------------------------------------------------------------
//
// The checks run in a fixed order: the argument count, the index or count, the value, and
// the array last. Errors are raised only once nothing with a destructor is alive in these
// frames.

/// The number at stackIndex as an index or count: narrowed to float and truncated toward
/// zero; a negative number becomes a count no array reaches.
bool readIndex(lua_State* L, int stackIndex, std::uint32_t& out)
{
    if (lua_type(L, stackIndex) != LUA_TNUMBER) {
        return false;
    }
    const float value = qz::script::narrowToFloat(lua_tonumber(L, stackIndex));
    out = static_cast<std::uint32_t>(qz::lang::truncateToInt32(value));
    return true;
}

template <typename T>
PropertyArray<T>* readArray(lua_State* L, bool allowConst)
{
    PropertyArray<T>* array = nullptr;
    const std::uint32_t forbidden = allowConst ? 0u : qz::script::BOUND_OBJECT_CONST;
    if (!qz::script::luaToObject(L, 1, forbidden, true, array, PropertyArray<T>::getScriptClass())) {
        return nullptr;
    }
    return array;
}

template <typename T>
int luaGet(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 1) {
        return qz::script::raiseArgumentCountError(L, 1, received);
    }
    std::uint32_t index = 0;
    if (!readIndex(L, 2, index)) {
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    }
    const PropertyArray<T>* array = readArray<T>(L, true);
    if (array == nullptr) {
        return qz::script::raiseInvalidObjectError(L);
    }
    ArrayKind<T>::push(L, array->getForLua(index));
    return 1;
}

template <typename T>
int luaSet(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 2) {
        return qz::script::raiseArgumentCountError(L, 2, received);
    }
    std::uint32_t index = 0;
    if (!readIndex(L, 2, index)) {
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    }
    bool valueRead = false;
    bool arrayFound = false;
    {
        T value{};
        valueRead = ArrayKind<T>::read(L, 3, value);
        if (valueRead) {
            PropertyArray<T>* array = readArray<T>(L, false);
            arrayFound = array != nullptr;
            if (arrayFound) {
                array->setForLua(index, value);
            }
        }
    }
    if (!valueRead) {
        return qz::script::raiseArgumentTypeError(L, 2, 3);
    }
    if (!arrayFound) {
        return qz::script::raiseConstObjectError(L);
    }
    return 0;
}

template <typename T>
int luaResize(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 1) {
        return qz::script::raiseArgumentCountError(L, 1, received);
    }
    std::uint32_t count = 0;
    if (!readIndex(L, 2, count)) {
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    }
    PropertyArray<T>* array = readArray<T>(L, false);
    if (array == nullptr) {
        return qz::script::raiseConstObjectError(L);
    }
    bool resized = false;
    bool outOfMemory = false;
    try {
        resized = array->resize(count);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // The errors are raised outside the handler: a Lua error does not unwind C++ frames.
    if (outOfMemory) {
        return qz::script::raiseLuaError(L, qz::script::getWrapperFunctionName(L),
                                         " - Not enough memory for the count given");
    }
    if (!resized) {
        // A negative count would ask for billions of elements.
        return qz::script::raiseLuaError(L, qz::script::getWrapperFunctionName(L), " - Invalid count given");
    }
    return 0;
}

template <typename T>
int luaGetSize(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0) {
        return qz::script::raiseArgumentCountError(L, 0, received);
    }
    const PropertyArray<T>* array = readArray<T>(L, true);
    if (array == nullptr) {
        return qz::script::raiseInvalidObjectError(L);
    }
    qz::script::pushValue(L, array->getSize());
    return 1;
}

template <typename T>
int luaIsEmpty(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0) {
        return qz::script::raiseArgumentCountError(L, 0, received);
    }
    const PropertyArray<T>* array = readArray<T>(L, true);
    if (array == nullptr) {
        return qz::script::raiseInvalidObjectError(L);
    }
    qz::script::pushValue(L, array->isEmpty());
    return 1;
}

/// The constructor takes exactly one argument of any type (the class table comes first).
bool checkOneArgument(lua_State* L)
{
    return lua_gettop(L) == 2;
}

/// The factory record of a kind: the creation function the constructor goes through.
template <typename T>
struct ArrayFactory
{
    using CreateFunction = PropertyArray<T>* (*)(lua_State* L, int index, bool& refused);
    CreateFunction create;
};

/// Creates the array from the value at index: null with refused set when a value was
/// refused, null alone when the array could not be allocated.
template <typename T>
PropertyArray<T>* createFromStack(lua_State* L, int index, bool& refused)
{
    refused = false;
    auto* array = new (std::nothrow) PropertyArray<T>();
    if (array == nullptr) {
        return nullptr;
    }
    if (!appendFromLua(L, index, *array)) {
        delete array;
        refused = true;
        return nullptr;
    }
    return array;
}

template <typename T>
int construct(lua_State* L, std::uint32_t)
{
    static const ArrayFactory<T> factory{&createFromStack<T>};
    bool refused = false;
    PropertyArray<T>* array = factory.create(L, 2, refused);
    if (refused) {
        return qz::script::raiseLuaError(L, ArrayKind<T>::PREFIX, "Invalid type in ", ArrayKind<T>::NAME,
                                         " constructor");
    }
    // A null array is pushed as nil.
    PropertyArray<T>::getScriptClass().pushBoundObject(L, array, qz::script::BOUND_OBJECT_ADOPTED);
    return 1;
}

template <typename T>
void registerKind(lua_State* L)
{
    if (qz::script::hasLuaGlobal(L, ArrayKind<T>::NAME)) {
        return;
    }
    qz::script::ScriptClass& scriptClass = PropertyArray<T>::getScriptClass();
    scriptClass.registerToLua(L);
    scriptClass.pushClassTable(L);
    qz::script::addConstructorOverload(L, ArrayKind<T>::NAME, &checkOneArgument, &construct<T>, 0);

    // The bound operation in upvalue 1 is the wrapper itself; only the name (upvalue 2)
    // is read back, by the error messages.
    struct Function
    {
        const char* name;
        qz::script::LuaCFunction wrapper;
    };
    const Function functions[] = {
            {"get", &luaGet<T>},         {"set", &luaSet<T>},         {"resize", &luaResize<T>},
            {"getSize", &luaGetSize<T>}, {"isEmpty", &luaIsEmpty<T>},
    };
    for (const Function& function : functions) {
        qz::script::registerClassFunction(L, function.name, reinterpret_cast<const void*>(&function.wrapper),
                                          sizeof(function.wrapper), function.wrapper, scriptClass);
    }
    scriptClass.setToStringFunction(&writeTextHook<T>);
}

} // namespace

template <typename T>
PropertyArray<T>::PropertyArray(const qz::script::ScriptObject& value)
{
    // Engine code gets no script error: a value the kind refuses leaves the array empty.
    if (!fillFromScriptObject(value, *this)) {
        m_values.clearAndFree();
    }
}

template <typename T>
qz::script::ScriptClass& PropertyArray<T>::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, ArrayKind<T>::NAME, nullptr, &destroyArray<T>);
    return scriptClass;
}

template <typename T>
PropertyArray<T>* PropertyArray<T>::createFromLua(const qz::script::ScriptObject& value)
{
    auto* array = new (std::nothrow) PropertyArray<T>();
    if (array == nullptr) {
        return nullptr;
    }
    if (!fillFromScriptObject(value, *array)) {
        delete array;
        return nullptr;
    }
    return array;
}

template <typename T>
std::ostream& PropertyArray<T>::writeText(std::ostream& out, const PropertyArray& array)
{
    out << ArrayKind<T>::NAME << "({";
    const std::uint32_t count = array.getSize();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0) {
            out << ", ";
        }
        ArrayKind<T>::write(out, array.m_values[i]);
    }
    out << "})";
    return out;
}

template <typename T>
const char* PropertyArray<T>::getClassName()
{
    return ArrayKind<T>::NAME;
}

// Arrays are held by value inside objects and streamed element-wise: nothing beside the
// vector.
static_assert(sizeof(IntPropertyArray) == sizeof(qz::container::Vector<std::int32_t>));
static_assert(sizeof(DynamicStringPropertyArray) == sizeof(qz::container::Vector<qz::string::DynamicString>));

template class PropertyArray<std::int32_t>;
template class PropertyArray<float>;
template class PropertyArray<handle::UH>;
template class PropertyArray<qz::math::Vec2<float>>;
template class PropertyArray<qz::math::Vec3<float>>;
template class PropertyArray<qz::math::Vec4<float>>;
template class PropertyArray<qz::math::Quaternion<float>>;
template class PropertyArray<qz::math::Color3<float>>;
template class PropertyArray<qz::string::DynamicString>;
template class PropertyArray<qz::string::TemporaryHeapString>;
template class PropertyArray<handle::StateContextHandle>;
template class PropertyArray<handle::GlobalContextHandle>;

void registerPropertyArrayClasses(lua_State* L)
{
    // The order of the kinds is the order scripts and tools list them in.
    registerKind<std::int32_t>(L);
    registerKind<float>(L);
    registerKind<handle::UH>(L);
    registerKind<qz::math::Vec2<float>>(L);
    registerKind<qz::math::Vec3<float>>(L);
    registerKind<qz::math::Vec4<float>>(L);
    registerKind<qz::math::Quaternion<float>>(L);
    registerKind<qz::math::Color3<float>>(L);
    registerKind<qz::string::DynamicString>(L);
    registerKind<qz::string::TemporaryHeapString>(L);
    registerKind<handle::StateContextHandle>(L);
    registerKind<handle::GlobalContextHandle>(L);
}

} // namespace qz::engine::base
