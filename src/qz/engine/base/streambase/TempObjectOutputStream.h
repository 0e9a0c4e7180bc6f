#pragma once

#include "qz/engine/base/streambase/ObjectOutputStream.h"

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::streambase {

/// The short-lived form of the object output stream, for values copied between objects,
/// undo records and network values: the same encoding, except that interned strings are
/// carried inline (characters and the terminating zero) so the bytes need no string table.
/// It is deliberately not an ObjectOutputStream to code that takes one: the two encodings
/// must not be mixed up.
class TempObjectOutputStream : private ObjectOutputStream
{
public:
    /// objectManager turns handles into GUIDs; null writes every handle as the none GUID.
    explicit TempObjectOutputStream(IStreamObjectManager* objectManager = nullptr);
    ~TempObjectOutputStream() override;

    using ByteStream::getData;
    using ByteStream::getPosition;
    using ByteStream::getSize;
    using ByteStream::write16;
    using ByteStream::write32;
    using ByteStream::write32x2;
    using ByteStream::write32x3;
    using ByteStream::write32x4;
    using ByteStream::write64;
    using ByteStream::write8;
    using ByteStream::writeBool;
    using ByteStream::writeBytes;
    using ByteStream::writeCString;
    using ByteStream::writeDouble;
    using ByteStream::writeFloat;
    using ObjectOutputStream::getObjectManager;
    using ObjectOutputStream::writeGCH;
    using ObjectOutputStream::writeGCHArray;
    using ObjectOutputStream::writeGUID;
    using ObjectOutputStream::writeSCH;
    using ObjectOutputStream::writeSCHArray;
    using ObjectOutputStream::writeUH;
    using ObjectOutputStream::writeUHArray;

    /// The string's characters and its terminating zero.
    void writeString(const qz::string::DynamicString& text);
};

} // namespace qz::engine::base::streambase
