#pragma once

#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"
#include "qz/stream/InputStream.h"

#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::objectbase {
struct FunctionInfo;
}

namespace qz::engine::base::streambase {

class IStreamObjectManager;

/// The state every object input stream shares: where handles are resolved, the string
/// tables, the deferred references, the layout settings and the context of the
/// serialisable call whose arguments are being read.
///
/// A failed reference sets the stream's error flag like a short read does, but leaves the
/// position where it is, so that the values after it still read; `hasError` answers both.
template <class Endian, class StringResolver, class PropertyResolver>
class ObjectInputStreamBase : public qz::stream::InputStream<Endian>
{
public:
    using ByteStream = qz::stream::InputStream<Endian>;

    ObjectInputStreamBase(std::int32_t namingMode, IStreamObjectManager* objectManager, const void* data,
                          std::uint32_t size)
        : ByteStream(data, size), m_objectManager(objectManager), m_namingMode(namingMode)
    {
    }

    /// Marks the stream as failed without moving the position.
    void setError() { ByteStream::markFailed(); }

    IStreamObjectManager* getObjectManager() const { return m_objectManager; }
    StringResolver& getStringResolver() { return m_strings; }
    const StringResolver& getStringResolver() const { return m_strings; }
    PropertyResolver& getPropertyResolver() { return m_properties; }
    std::int32_t getNamingMode() const { return m_namingMode; }
    std::int32_t getPurpose() const { return m_purpose; }
    void setPurpose(std::int32_t purpose) { m_purpose = purpose; }
    /// The file's layout version; 0 is the current layout.
    std::int32_t getVersion() const { return m_version; }
    void setVersion(std::int32_t version) { m_version = version; }
    const char* getName() const { return m_name; }
    /// The context of the serialisable call being read, or null.
    objectbase::FunctionInfo* getFunctionInfo() const { return m_functionInfo; }
    void setFunctionInfo(objectbase::FunctionInfo* info) { m_functionInfo = info; }
    /// Whether immediate handle reads accept a GUID they cannot find.
    bool getAllowMissingHandles() const { return m_allowMissingHandles; }
    void setAllowMissingHandles(bool allow) { m_allowMissingHandles = allow; }
    /// Whether `finishReading` counts unread bytes as an error.
    bool getRequireFullRead() const { return m_requireFullRead; }
    void setRequireFullRead(bool require) { m_requireFullRead = require; }
    InputStreamGUIDRemapper& getRemapper() const { return *m_remapper; }
    void setRemapper(InputStreamGUIDRemapper& remapper) { m_remapper = &remapper; }
    /// Where diagnostics go; null writes them to the standard error stream.
    qz::sys::ILogger* getLogger() const { return m_logger; }
    void setLogger(qz::sys::ILogger* logger) { m_logger = logger; }

private:
    IStreamObjectManager* m_objectManager;
    StringResolver m_strings;
    PropertyResolver m_properties;
    std::int32_t m_namingMode;
    std::int32_t m_purpose = 0;
    std::int32_t m_version = 0;
    const char* m_name = "";
    objectbase::FunctionInfo* m_functionInfo = nullptr;
    bool m_allowMissingHandles = false;
    bool m_requireFullRead = false;
    InputStreamGUIDRemapper* m_remapper = &InputStreamGUIDRemapper::getDefault();
    qz::sys::ILogger* m_logger = nullptr;
};

} // namespace qz::engine::base::streambase
