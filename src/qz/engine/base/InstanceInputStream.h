#pragma once

#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStreamBase.h"

namespace qz::engine::base {

class InstanceManager;
namespace typebase {
class TypeManager;
}

/// An object input stream that reads instance records: it names the type manager whose
/// type list position-numbered records refer to, the instance manager that makes and finds
/// the instances, and whether children are always made new instead of reusing instances
/// found by GUID (clones).
class InstanceInputStream : public streambase::ObjectInputStream
{
public:
    InstanceInputStream(std::int32_t namingMode, streambase::IStreamObjectManager* objectManager, const void* data,
                        std::uint32_t size, typebase::TypeManager* typeManager, InstanceManager* instanceManager)
        : ObjectInputStream(namingMode, objectManager, data, size), m_typeManager(typeManager),
          m_instanceManager(instanceManager)
    {
    }

    InstanceInputStream* asInstanceInputStream() override { return this; }

    typebase::TypeManager* getTypeManager() const { return m_typeManager; }
    InstanceManager* getInstanceManager() const { return m_instanceManager; }
    bool getForceNewObjects() const { return m_forceNewObjects; }
    void setForceNewObjects(bool force) { m_forceNewObjects = force; }

private:
    typebase::TypeManager* m_typeManager;
    InstanceManager* m_instanceManager;
    bool m_forceNewObjects = false;
};

/// How instance records read the stream's layout words: the naming mode is the record's
/// mode, the purpose its target. Kept in one place so that the two vocabularies meet once.
namespace instancerecord {
/// Level data saved to a file.
constexpr std::int32_t MODE_FILE = streambase::NAMING_BY_NAME;
/// A run-time copy: network creation, serialised calls, resource data.
constexpr std::int32_t MODE_RUNTIME = streambase::NAMING_BY_INDEX;
/// Only what changed since the level was loaded.
constexpr std::int32_t MODE_DIFFERENCE = streambase::NAMING_CHANGED_BY_NAME;
/// The stream carries network join data.
constexpr std::int32_t TARGET_JOIN_DATA = 1;
/// Types are referred to by their position in the shared numbered type list.
constexpr std::int32_t TARGET_TYPE_LIST = 2;
/// The most children one record lists, and the most components or removed types (their
/// counts are one byte).
constexpr std::uint32_t MAX_CHILDREN = 2048;
constexpr std::uint32_t MAX_COMPONENTS = 255;
/// Written for a type that has no position in the type list.
constexpr std::uint16_t NO_TYPE_LIST_INDEX = 0xFFFF;
/// The ordinal of a component not made by its instance's type.
constexpr std::uint8_t NOT_FROM_TYPE = 0xFF;
} // namespace instancerecord

} // namespace qz::engine::base
