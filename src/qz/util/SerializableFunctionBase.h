#pragma once

#include "qz/lang/Endian.h"

#include <cstdint>

namespace qz::stream {
template <class Endian>
class InputStream;
template <class Endian>
class OutputStream;
} // namespace qz::stream

namespace qz::util {

/// One member function of one class, callable with arguments read from a stream: a call
/// can be recorded as bytes, kept or sent, and made later on a target object.
class SerializableFunctionBase
{
public:
    using InputStream = qz::stream::InputStream<qz::lang::LittleEndian>;
    using OutputStream = qz::stream::OutputStream<qz::lang::LittleEndian>;

    virtual ~SerializableFunctionBase() = default;

    /// The number of parameters of the member function; the calling context counts as one.
    virtual std::uint32_t getArgumentCount() const = 0;
    /// Reads the arguments in declaration order and calls the member function on `target`,
    /// which must point at an object of the function's class. False, and no call, when the
    /// stream ran out of data (or is not of the function's stream type).
    virtual bool call(void* target, InputStream& stream) const = 0;
    /// Reads the arguments from one stream and writes them to the other unchanged in
    /// meaning; the calling context is not copied.
    virtual void copyArguments(InputStream& from, OutputStream& to) const = 0;
};

} // namespace qz::util
