#include "qz/engine/base/ValueTextFormats.h"

#include "qz/container/BitSet.h"
#include "qz/container/BitSetType.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Color3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"
#include "qz/script/ScriptObject.h"
#include "qz/time/Time.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace qz::engine::base {

namespace {

/// Room for a name and four components of the widest float ("-340282...0", 40 characters).
constexpr std::size_t COMPONENTS_BUFFER_SIZE = 512;

/// "name(c0, c1, ...)" with formatted components; the characters written.
std::size_t formatComponents(char (&buffer)[COMPONENTS_BUFFER_SIZE], const char* name, const float* components,
                             int count)
{
    std::size_t length = 0;
    auto append = [&](int written) {
        if (written > 0)
            length += static_cast<std::size_t>(written);
        if (length >= sizeof(buffer))
            length = sizeof(buffer) - 1;
    };
    append(std::snprintf(buffer, sizeof(buffer), "%s(", name));
    for (int i = 0; i < count; ++i)
    {
        const FormattedComponent component = formatComponent(components[i]);
        append(std::snprintf(buffer + length, sizeof(buffer) - length, "%s%.*f", i == 0 ? "" : ", ",
                             component.precision, static_cast<double>(component.rounded)));
    }
    append(std::snprintf(buffer + length, sizeof(buffer) - length, ")"));
    return length;
}

template <std::uint32_t N>
qz::string::ShortString<N> toShortString(const char* text, std::size_t length)
{
    qz::string::ShortString<N> result;
    result.appendChars(text, static_cast<std::uint32_t>(length));
    return result;
}

template <std::uint32_t N>
qz::string::ShortString<N> componentsText(const char* name, const float* components, int count)
{
    char buffer[COMPONENTS_BUFFER_SIZE];
    const std::size_t length = formatComponents(buffer, name, components, count);
    return toShortString<N>(buffer, length);
}

/// snprintf's result as the characters written into a buffer of capacity bytes.
std::size_t written(int result, std::size_t capacity)
{
    if (result < 0 || capacity == 0)
        return 0;
    return static_cast<std::size_t>(result) < capacity ? static_cast<std::size_t>(result) : capacity - 1;
}

/// The quoted text, handed to append(chars, count) piece by piece.
template <typename Append>
void quote(const char* chars, std::size_t length, Append append)
{
    append("\"", 1);
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(chars[i]);
        if (c == '\\' || c == '"')
        {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            append(escaped, 2);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            // Three digits always, so that a digit after the escape is not read into it.
            char escaped[8];
            const int count = std::snprintf(escaped, sizeof(escaped), "\\%03u", static_cast<unsigned>(c));
            append(escaped, static_cast<std::size_t>(count));
        }
        else
        {
            append(chars + i, 1);
        }
    }
    append("\"", 1);
}

} // namespace

FormattedComponent formatComponent(float value)
{
    const float rounded = static_cast<float>(std::floor(static_cast<double>(value) * 10000.0 + 0.5) * 0.0001);
    const float magnitude = std::fabs(rounded);
    // NaN fails every comparison and gets precision 0 (infinities too); "%.*f" prints them
    // as nan and inf at any precision, so the script classes' texts come from here as well.
    int precision = magnitude < 1.0f      ? 5
                    : magnitude < 10.0f    ? 4
                    : magnitude < 100.0f   ? 3
                    : magnitude < 1000.0f  ? 2
                    : magnitude < 10000.0f ? 1
                                           : 0;
    char buffer[COMPONENTS_BUFFER_SIZE];
    while (precision > 0)
    {
        const int length = std::snprintf(buffer, sizeof(buffer), "%.*f", precision, static_cast<double>(rounded));
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(buffer) || buffer[length - 1] != '0')
            break;
        --precision;
    }
    return FormattedComponent{precision, rounded};
}

qz::string::ShortString<VC2_TEXT_CAPACITY> formatVC2(const qz::math::Vec2<float>& value)
{
    const float components[] = {value.x, value.y};
    return componentsText<VC2_TEXT_CAPACITY>("VC2", components, 2);
}

qz::string::ShortString<VC3_TEXT_CAPACITY> formatVC3(const qz::math::Vec3<float>& value)
{
    const float components[] = {value.x, value.y, value.z};
    return componentsText<VC3_TEXT_CAPACITY>("VC3", components, 3);
}

qz::string::ShortString<VC4_TEXT_CAPACITY> formatVC4(const qz::math::Vec4<float>& value)
{
    const float components[] = {value.x, value.y, value.z, value.w};
    return componentsText<VC4_TEXT_CAPACITY>("VC4", components, 4);
}

qz::string::ShortString<COL_TEXT_CAPACITY> formatCOL(const qz::math::Color3<float>& value)
{
    const float components[] = {value.r, value.g, value.b};
    return componentsText<COL_TEXT_CAPACITY>("COL", components, 3);
}

qz::string::ShortString<QUAT_TEXT_CAPACITY> formatQUAT(const qz::math::Quaternion<float>& value)
{
    char buffer[QUAT_TEXT_CAPACITY + 1];
    const int result = std::snprintf(buffer, sizeof(buffer), "QUAT(%g, %g, %g, %g)", static_cast<double>(value.x),
                                     static_cast<double>(value.y), static_cast<double>(value.z),
                                     static_cast<double>(value.w));
    return toShortString<QUAT_TEXT_CAPACITY>(buffer, written(result, sizeof(buffer)));
}

qz::string::ShortString<TIME_TEXT_CAPACITY> formatTime(const qz::time::Time& value)
{
    // The time's own text; it wraps the seconds as getSeconds in scripts does.
    return qz::string::ShortString<TIME_TEXT_CAPACITY>(value.toString());
}

std::size_t formatGUID(char* buffer, std::size_t capacity, const GUID& value)
{
    return value.format(buffer, capacity);
}

std::size_t formatUH(char* buffer, std::size_t capacity, handle::UH value)
{
    if (value == handle::UH_NONE)
        return written(std::snprintf(buffer, capacity, "UH_NONE"), capacity);
    return written(std::snprintf(buffer, capacity, "UH('0x%08X')", value.getValue()), capacity);
}

std::size_t formatStateContextHandle(char* buffer, std::size_t capacity, const handle::StateContextHandle& value)
{
    char context[64];
    char object[64];
    formatUH(context, sizeof(context), value.context);
    formatUH(object, sizeof(object), value.object);
    return written(std::snprintf(buffer, capacity, "StateContextHandle(%s, %s)", context, object), capacity);
}

std::size_t formatGlobalContextHandle(char (&buffer)[HANDLE_TEXT_BUFFER_SIZE], const handle::GlobalContextHandle& value)
{
    char state[64];
    char rest[128];
    formatUH(state, sizeof(state), value.state);
    formatStateContextHandle(rest, sizeof(rest), handle::StateContextHandle{value.context, value.object});
    return written(std::snprintf(buffer, sizeof(buffer), "GlobalContextHandle(%s, %s)", state, rest), sizeof(buffer));
}

void writeVC2(std::ostream& out, const qz::math::Vec2<float>& value)
{
    out << formatVC2(value).getChars();
}

void writeVC3(std::ostream& out, const qz::math::Vec3<float>& value)
{
    out << formatVC3(value).getChars();
}

void writeVC4(std::ostream& out, const qz::math::Vec4<float>& value)
{
    out << formatVC4(value).getChars();
}

void writeCOL(std::ostream& out, const qz::math::Color3<float>& value)
{
    out << formatCOL(value).getChars();
}

void writeQUAT(std::ostream& out, const qz::math::Quaternion<float>& value)
{
    out << formatQUAT(value).getChars();
}

void writeTime(std::ostream& out, const qz::time::Time& value)
{
    out << formatTime(value).getChars();
}

void writeGUID(std::ostream& out, const GUID& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    out.write(buffer, static_cast<std::streamsize>(formatGUID(buffer, sizeof(buffer), value)));
}

void writeUH(std::ostream& out, handle::UH value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    out.write(buffer, static_cast<std::streamsize>(formatUH(buffer, sizeof(buffer), value)));
}

void writeStateContextHandle(std::ostream& out, const handle::StateContextHandle& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    out.write(buffer, static_cast<std::streamsize>(formatStateContextHandle(buffer, sizeof(buffer), value)));
}

void writeGlobalContextHandle(std::ostream& out, const handle::GlobalContextHandle& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    out.write(buffer, static_cast<std::streamsize>(formatGlobalContextHandle(buffer, value)));
}

void writeBitSet(std::ostream& out, const qz::container::BitSet& value)
{
    const qz::container::BitSetType& type = value.getType();
    out << "BitSet(\"" << type.getName().getChars() << "{ ";
    for (std::uint32_t i = 0; i < type.getBitCount(); ++i)
        out << (i == 0 ? "" : ", ") << type.getBitName(i).getChars() << " = " << (value.isBitSet(i) ? '1' : '0');
    out << " }\")";
}

void appendGUIDAsText(qz::string::TemporaryHeapString& text, const GUID& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    text.appendChars(buffer, static_cast<std::uint32_t>(formatGUID(buffer, sizeof(buffer), value)));
}

void appendUHAsText(qz::string::TemporaryHeapString& text, handle::UH value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    text.appendChars(buffer, static_cast<std::uint32_t>(formatUH(buffer, sizeof(buffer), value)));
}

void appendStateContextHandleAsText(qz::string::TemporaryHeapString& text, const handle::StateContextHandle& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    text.appendChars(buffer, static_cast<std::uint32_t>(formatStateContextHandle(buffer, sizeof(buffer), value)));
}

void appendGlobalContextHandleAsText(qz::string::TemporaryHeapString& text,
                                     const handle::GlobalContextHandle& value)
{
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    text.appendChars(buffer, static_cast<std::uint32_t>(formatGlobalContextHandle(buffer, value)));
}

qz::string::TemporaryHeapString quoteString(const qz::string::TemporaryHeapString& text)
{
    qz::string::TemporaryHeapString quoted;
    quote(text.getChars(), text.getLength(), [&quoted](const char* chars, std::size_t count) {
        quoted.appendChars(chars, static_cast<std::uint32_t>(count));
    });
    return quoted;
}

void writeQuotedString(std::ostream& out, const char* chars, std::size_t length)
{
    quote(chars, length,
          [&out](const char* piece, std::size_t count) { out.write(piece, static_cast<std::streamsize>(count)); });
}

GUID parseGUID(const char* text, bool& error)
{
    GUID result;
    error = !GUID::parse(text, result);
    return result;
}

qz::string::TemporaryHeapString getValueAsText(const ObjectProperty& property, const treebase::IObjectTreeNode* obj,
                                               lua_State* L)
{
    qz::string::TemporaryHeapString text;
    const int top = lua_gettop(L);
    property.pushValueToLua(obj, L);
    const int valueType = lua_type(L, -1);
    lua_getglobal(L, "tostring");
    if (lua_isfunction(L, -1))
    {
        lua_pushvalue(L, top + 1);
        if (lua_pcall(L, 1, 1, 0) == 0 && (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER))
        {
            std::size_t length = 0;
            const char* result = lua_tolstring(L, -1, &length);
            text.appendChars(result, static_cast<std::uint32_t>(length));
            if (valueType == LUA_TSTRING)
                text = quoteString(text);
        }
    }
    lua_settop(L, top);
    return text;
}

} // namespace qz::engine::base
