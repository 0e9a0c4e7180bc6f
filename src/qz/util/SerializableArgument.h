#pragma once

#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/time/Time.h"

#include <cstdint>
#include <type_traits>

namespace qz::util {

/// How a parameter of a serialisable function is read from and written to its streams.
/// `Value` is what is held between reading and calling; `read` leaves a zero or empty
/// value after a short read (the stream's error flag then stops the call).
template <class T>
struct SerializableArgument;

template <>
struct SerializableArgument<bool>
{
    using Value = bool;
    template <class In>
    static Value read(In& in) { return in.readBool(); }
    template <class Out>
    static void write(Out& out, Value value) { out.writeBool(value); }
};

template <>
struct SerializableArgument<char>
{
    using Value = char;
    template <class In>
    static Value read(In& in) { return static_cast<char>(in.read8()); }
    template <class Out>
    static void write(Out& out, Value value) { out.write8(static_cast<std::uint8_t>(value)); }
};

template <>
struct SerializableArgument<int>
{
    using Value = int;
    template <class In>
    static Value read(In& in) { return static_cast<int>(in.read32()); }
    template <class Out>
    static void write(Out& out, Value value) { out.write32(static_cast<std::uint32_t>(value)); }
};

template <>
struct SerializableArgument<unsigned int>
{
    using Value = unsigned int;
    template <class In>
    static Value read(In& in) { return in.read32(); }
    template <class Out>
    static void write(Out& out, Value value) { out.write32(value); }
};

/// Seconds as a 64-bit float.
template <>
struct SerializableArgument<qz::time::Time>
{
    using Value = qz::time::Time;
    template <class In>
    static Value read(In& in) { return qz::time::Time(in.readDouble()); }
    template <class Out>
    static void write(Out& out, const Value& value) { out.writeDouble(value.getSeconds()); }
};

/// The object stream's interned-string form.
template <>
struct SerializableArgument<qz::string::DynamicString>
{
    using Value = qz::string::DynamicString;
    template <class In>
    static Value read(In& in)
    {
        Value value;
        in.readString(value);
        return value;
    }
    template <class Out>
    static void write(Out& out, const Value& value) { out.writeString(value); }
};

/// The object stream's inline text form.
template <>
struct SerializableArgument<qz::string::TemporaryHeapString>
{
    using Value = qz::string::TemporaryHeapString;
    template <class In>
    static Value read(In& in)
    {
        std::uint32_t length = 0;
        const char* text = in.readCString(length);
        return Value(text, length);
    }
    template <class Out>
    static void write(Out& out, const Value& value) { out.writeCString(value.getChars()); }
};

/// The object stream's handle form: the GUID of the named object.
template <>
struct SerializableArgument<qz::engine::base::handle::UH>
{
    using Value = qz::engine::base::handle::UH;
    template <class In>
    static Value read(In& in)
    {
        Value value;
        in.readUH(value);
        return value;
    }
    template <class Out>
    static void write(Out& out, Value value) { out.writeUH(value); }
};

/// The object stream's state-context-handle form: two GUIDs.
template <>
struct SerializableArgument<qz::engine::base::handle::StateContextHandle>
{
    using Value = qz::engine::base::handle::StateContextHandle;
    template <class In>
    static Value read(In& in)
    {
        Value value;
        in.readSCH(value);
        return value;
    }
    template <class Out>
    static void write(Out& out, const Value& value) { out.writeSCH(value); }
};

/// An enumeration stored as one byte; a byte of `Count` or more reads as 0. Enumerations
/// passed to serialisable functions specialise `SerializableArgument` with this.
template <class Enum, std::uint8_t Count>
struct SerializableByteEnumArgument
{
    static_assert(std::is_enum_v<Enum>);
    using Value = Enum;
    template <class In>
    static Value read(In& in)
    {
        const std::uint8_t byte = in.read8();
        return static_cast<Enum>(byte < Count ? byte : 0);
    }
    template <class Out>
    static void write(Out& out, Value value) { out.write8(static_cast<std::uint8_t>(value)); }
};

} // namespace qz::util
