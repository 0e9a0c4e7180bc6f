#include "qz/engine/base/objectbase/ObjectAllocation.h"

#include "qz/engine/base/objectbase/ObjectClass.h"

#include <cstdint>
#include <cstdlib>

namespace qz::engine::base::objectbase {

std::size_t getObjectBlockSize(const ObjectClass& objectClass, std::size_t objectSize)
{
    const std::size_t bytes = objectSize + sizeof(std::uint32_t) * static_cast<std::size_t>(objectClass.getPropertyCount());
    return (bytes + 15u) & ~static_cast<std::size_t>(15u);
}

void* allocateObjectBlock(ObjectClass& objectClass, std::size_t objectSize)
{
    objectClass.setObjectSize(static_cast<std::int32_t>(objectSize));
    return std::malloc(getObjectBlockSize(objectClass, objectSize));
}

void releaseObjectBlock(ObjectClass& objectClass, std::size_t objectSize, void* block)
{
    objectClass.setObjectSize(static_cast<std::int32_t>(objectSize));
    std::free(block);
}

} // namespace qz::engine::base::objectbase
