#pragma once

#include "qz/stream/OutputStream.h"

#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::streambase {

class IStreamObjectManager;

/// How tree nodes lay out their properties in a stream.
enum ObjectStreamNamingMode : std::int32_t
{
    /// By name, each behind a chunk header (type and scene files).
    NAMING_BY_NAME = 0,
    /// By index, without chunk headers (resource file, network).
    NAMING_BY_INDEX = 1,
    /// By name with chunk headers, only the values that changed (difference saves).
    NAMING_CHANGED_BY_NAME = 2,
};

/// The state every object output stream shares: the object manager that turns handles
/// into GUIDs, the string table, the layout settings, and whether some value was refused
/// because it does not fit the format.
template <class Endian, class StringResolver>
class ObjectOutputStreamBase : public qz::stream::OutputStream<Endian>
{
public:
    using ByteStream = qz::stream::OutputStream<Endian>;

    ObjectOutputStreamBase(std::int32_t namingMode, IStreamObjectManager* objectManager, const char* name)
        : m_objectManager(objectManager), m_name(name ? name : ""), m_namingMode(namingMode)
    {
    }

    IStreamObjectManager* getObjectManager() const { return m_objectManager; }
    bool isFinished() const { return m_finished; }
    const char* getName() const { return m_name; }
    std::int32_t getNamingMode() const { return m_namingMode; }
    /// 0 ordinary; set by the owner: 1 join data, 2 without per-property type bytes,
    /// 3 events without their class id.
    std::int32_t getPurpose() const { return m_purpose; }
    void setPurpose(std::int32_t purpose) { m_purpose = purpose; }
    StringResolver& getStringResolver() { return m_strings; }
    const StringResolver& getStringResolver() const { return m_strings; }

    /// Where diagnostics go; null writes them to the standard error stream.
    void setLogger(qz::sys::ILogger* logger) { m_logger = logger; }
    qz::sys::ILogger* getLogger() const { return m_logger; }

    /// True once a value was refused because it does not fit its field: the bytes are
    /// then not a valid stream and must not be used.
    bool hasError() const { return m_error; }
    void setError() { m_error = true; }

protected:
    void setFinished() { m_finished = true; }

private:
    IStreamObjectManager* m_objectManager;
    bool m_finished = false;
    StringResolver m_strings;
    const char* m_name;
    std::int32_t m_namingMode;
    std::int32_t m_purpose = 0;
    qz::sys::ILogger* m_logger = nullptr;
    bool m_error = false;
};

} // namespace qz::engine::base::streambase
