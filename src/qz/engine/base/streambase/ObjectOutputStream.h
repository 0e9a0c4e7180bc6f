#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/streambase/ObjectOutputStreamBase.h"
#include "qz/engine/base/streambase/ObjectOutputStreamStringResolver.h"

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::streambase {

/// Writes the object stream format: little-endian, unaligned primitives; interned strings
/// as 32-bit indices into one string table that `finalize` puts in front of the body;
/// handles as the GUIDs of the objects they name.
class ObjectOutputStream
    : public ObjectOutputStreamBase<qz::lang::LittleEndian, ObjectOutputStreamStringResolver>
{
public:
    /// An empty stream; `objectManager` may be null (every handle is then written as the
    /// none GUID). The name is not copied.
    ObjectOutputStream(std::int32_t namingMode, IStreamObjectManager* objectManager, const char* name = "");
    ~ObjectOutputStream() override;

    /// Four 32-bit words in order.
    virtual void writeGUID(const GUID& guid);
    /// The GUID of the object the handle names; the none GUID for the none handle, a stale
    /// handle, or a stream without an object manager.
    virtual void writeUH(handle::UH handle);
    /// Puts the string table in front of the body at `getTablePosition`. Only the first
    /// call does anything: a second would insert the table again. False when the stream
    /// was already finished.
    virtual bool finalize();
    /// Where `finalize` inserts the string table.
    virtual std::uint32_t getTablePosition() const;

    /// The string's 32-bit index in the table.
    void writeString(const qz::string::DynamicString& text);
    /// A 32-bit count, then each handle as `writeUH` writes it.
    void writeUHArray(const qz::container::Vector<handle::UH>& handles);
    /// Two GUIDs: the context node's, found in this stream's manager, and the object's,
    /// found in the context node's own manager; two none GUIDs unless both are found.
    void writeSCH(const handle::StateContextHandle& sch);
    void writeSCHArray(const qz::container::Vector<handle::StateContextHandle>& handles);
    /// Three GUIDs: the state's (in this stream's manager), the scene's (in the state's
    /// manager) and the object's (in the scene's manager); three none GUIDs unless all are found.
    void writeGCH(const handle::GlobalContextHandle& gch);
    void writeGCHArray(const qz::container::Vector<handle::GlobalContextHandle>& handles);
};

} // namespace qz::engine::base::streambase
