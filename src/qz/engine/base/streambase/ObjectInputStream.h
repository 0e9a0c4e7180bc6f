#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/streambase/ObjectInputStreamBase.h"
#include "qz/engine/base/streambase/ObjectInputStreamPropertyResolver.h"
#include "qz/engine/base/streambase/ObjectInputStreamStringResolver.h"

namespace qz::engine::base {
class InstanceInputStream;
class ObjectProperty;
namespace typebase {
class TypeInputStream;
}
}

namespace qz::engine::base::streambase {

class IStreamHandleProperty;

/// Reads the object stream format from memory it does not own. The string tables are
/// read at construction. Reads never fail hard: past the end they yield zero and set the
/// error flag. Handles come back from the GUIDs they were written as, either at once
/// (the object must exist already) or deferred until `finishReading`, so that objects
/// may refer to objects later in the stream.
class ObjectInputStream : public ObjectInputStreamBase<qz::lang::LittleEndian, ObjectInputStreamStringResolver,
                                                       ObjectInputStreamPropertyResolver>
{
public:
    ObjectInputStream(std::int32_t namingMode, IStreamObjectManager* objectManager, const void* data,
                      std::uint32_t size);
    ~ObjectInputStream() override;

    /// Four 32-bit words, taken as they are.
    virtual void readGUID(GUID& guid);
    /// A 32-bit count, then each handle by `readUH` (missing objects not allowed). A count
    /// larger than the bytes left could hold is refused before the array grows: the error
    /// flag and an empty array.
    virtual void readUHArray(qz::container::Vector<handle::UH>& handles);
    /// A 32-bit count, then each element by `readGCH`; a count beyond the bytes left is
    /// refused like a handle array's.
    virtual void readGCHArray(qz::container::Vector<handle::GlobalContextHandle>& handles);
    /// A 32-bit count, then each element by `readSCH`; refused likewise.
    virtual void readSCHArray(qz::container::Vector<handle::StateContextHandle>& handles);
    /// Three GUIDs: any none GUID gives the none GCH; otherwise resolved now, the error
    /// flag when that fails.
    virtual void readGCH(handle::GlobalContextHandle& gch);
    /// Two GUIDs: either none gives the none SCH; otherwise resolved now, the error flag
    /// when that fails.
    virtual void readSCH(handle::StateContextHandle& sch);
    /// Reads a GUID into `guid`: the none GUID gives the none handle; otherwise the object
    /// must exist now, or the handle is the none handle and the error flag is set (unless
    /// missing objects are allowed by the argument or the stream).
    virtual void readUHWithGUID(handle::UH& handle, GUID& guid, bool allowMissing);
    /// `readUHWithGUID` with a scratch GUID.
    virtual void readUH(handle::UH& handle, bool allowMissing = false);
    /// A 32-bit count and one GUID per element; the array is resized with none handles and
    /// filled in by `finishReading`. A count beyond the bytes left is refused as above.
    virtual void readUHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                     qz::container::Vector<handle::UH>& handles);
    /// One GUID: the none GUID stores the none handle at once; any other is set on the
    /// property by `finishReading`.
    virtual void readUHDeferred(IStreamHandleProperty& property, objectbase::IObject* node, handle::UH& handle);
    /// A 32-bit count and three GUIDs per element, set on the property by `finishReading`;
    /// the array is resized with none values now.
    virtual void readGCHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                      qz::container::Vector<handle::GlobalContextHandle>& handles);
    /// Three GUIDs: any none GUID stores the none GCH at once; otherwise set by `finishReading`.
    virtual void readGCHDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                 handle::GlobalContextHandle& gch);
    /// A 32-bit count and two GUIDs per element, set on the property by `finishReading`.
    virtual void readSCHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                      qz::container::Vector<handle::StateContextHandle>& handles);
    /// Two GUIDs: either none stores the none SCH at once; otherwise set by `finishReading`.
    virtual void readSCHDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                 handle::StateContextHandle& sch);
    /// The reader of GUID-valued properties; a plain `readGUID` here.
    virtual void readPropertyGUID(const ObjectProperty* property, objectbase::IObject* node, GUID& guid);
    /// The stream as the instance stream that reads instances with their components, or null.
    virtual InstanceInputStream* asInstanceInputStream();
    /// The stream as the type stream that reads type objects, or null.
    virtual typebase::TypeInputStream* asTypeInputStream();

    using ByteStream::readCString;
    /// The zero-terminated text at the position and its length; a missing terminator gives
    /// the empty text, length 0 and the error flag.
    const char* readCString(std::uint32_t& length);
    /// An interned string by its index in the string table; an index beyond the table
    /// leaves the target unchanged (false, no error flag).
    bool readString(qz::string::DynamicString& target);
    /// The same read, answering the string table's own string without copying it; null
    /// for an index beyond the table. Valid while the stream lives.
    const qz::string::DynamicString* readStringEntry();
    /// The chunk size of a tiny chunk header: one byte below 0x80, else two bytes. Inline:
    /// every property record read by name has one.
    std::uint32_t readTinySize()
    {
        const std::uint32_t first = read8();
        if (first < 0x80)
            return first;
        const std::uint32_t second = read8();
        return (first & 0x7F) | (second << 7);
    }

    /// After the last object: unread bytes fail the stream when a full read is required;
    /// then every deferred reference is resolved and set. True when the stream has no error.
    bool finishReading();

private:
    /// Reads a 32-bit element count and refuses one that `elementSize`-byte elements in the
    /// bytes left cannot satisfy: the error flag, the position at the end, and 0.
    std::uint32_t readElementCount(std::uint32_t elementSize);
};

} // namespace qz::engine::base::streambase
