#pragma once

#include "qz/engine/base/streambase/ObjectInputStream.h"

namespace qz::engine::base::typebase {

class TypeManager;

/// An object input stream of type records: it names the type manager that finds the types
/// the records name by GUID and makes those they name by class id.
class TypeInputStream : public streambase::ObjectInputStream
{
public:
    TypeInputStream(std::int32_t namingMode, TypeManager* typeManager, streambase::IStreamObjectManager* objectManager,
                    const void* data, std::uint32_t size)
        : ObjectInputStream(namingMode, objectManager, data, size), m_typeManager(typeManager)
    {
    }

    TypeInputStream* asTypeInputStream() override { return this; }
    TypeManager* getTypeManager() const { return m_typeManager; }

private:
    TypeManager* m_typeManager;
};

} // namespace qz::engine::base::typebase
