#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/lang/Endian.h"
#include "qz/stream/InputStream.h"

#include <cstdint>

namespace qz::string {
class DynamicString;
}

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::streambase {

class IStreamObjectManager;

/// Reads what TempObjectOutputStream wrote, from memory it does not own: interned strings
/// inline, handles as GUIDs resolved at once through the object manager (the objects of a
/// temporary stream exist while it is read). Past the end reads yield zero and set the
/// error flag; an unresolvable reference sets the flag and leaves the position.
class TempObjectInputStream : public qz::stream::InputStream<qz::lang::LittleEndian>
{
public:
    /// objectManager resolves GUIDs; null resolves only the none GUID.
    TempObjectInputStream(const void* data, std::uint32_t size, IStreamObjectManager* objectManager = nullptr);

    IStreamObjectManager* getObjectManager() const { return m_objectManager; }
    /// Where references that do not resolve are reported; null (the default) writes to the
    /// standard error stream. Not owned.
    void setLogger(qz::sys::ILogger* logger) { m_logger = logger; }
    qz::sys::ILogger* getLogger() const { return m_logger; }
    /// Marks the stream as failed without moving the position.
    void setError() { markFailed(); }

    /// Four 32-bit words, taken as they are.
    void readGUID(GUID& guid);
    /// A GUID turned into the handle of its object: the none GUID or an unknown one (which
    /// also sets the error flag) gives the none handle.
    void readUH(handle::UH& handle);
    /// Two GUIDs; either none gives the none handle pair; a pair that does not resolve sets
    /// the error flag.
    void readSCH(handle::StateContextHandle& sch);
    /// Three GUIDs, resolved as readSCH does.
    void readGCH(handle::GlobalContextHandle& gch);
    /// A 32-bit count, then the elements; a count the bytes left cannot hold sets the error
    /// flag and gives an empty array.
    void readUHArray(qz::container::Vector<handle::UH>& handles);
    void readSCHArray(qz::container::Vector<handle::StateContextHandle>& handles);
    void readGCHArray(qz::container::Vector<handle::GlobalContextHandle>& handles);
    /// The inline characters up to their terminator; without one the empty string, false
    /// and the error flag.
    bool readString(qz::string::DynamicString& target);

    /// A 32-bit element count, refused (the error flag, the position at the end, 0) when
    /// elements of at least elementSize bytes could not fit in the bytes left.
    std::uint32_t readElementCount(std::uint32_t elementSize);

private:
    IStreamObjectManager* m_objectManager;
    qz::sys::ILogger* m_logger = nullptr;
};

} // namespace qz::engine::base::streambase
