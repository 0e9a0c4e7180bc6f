#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"

#include <cstdint>

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base::resourcebase {

class ResourceBase;

/// The resources of one class (and the classes derived from it) that an object manager
/// held when the iterator was made, in the manager's storage order. It keeps their handles,
/// not pointers, so a resource deleted during the walk is skipped rather than returned.
/// Handed out inside a shared handle; the last copy deletes it.
class ResourceIterator
{
public:
    ResourceIterator(const objectbase::ObjectManager& objectManager, std::uint32_t classId);

    ResourceIterator(const ResourceIterator&) = delete;
    ResourceIterator& operator=(const ResourceIterator&) = delete;

    /// The next resource still alive, or null at the end and from then on.
    ResourceBase* next();

private:
    const objectbase::ObjectManager& m_objectManager;
    qz::container::Vector<handle::UH> m_handles;
    std::uint32_t m_position = 0;
};

} // namespace qz::engine::base::resourcebase
