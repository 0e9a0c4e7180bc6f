#pragma once

#include "qz/container/Vector.h"

#include <memory>

namespace qz::engine::base {

class InstanceBase;
class InstanceManager;
namespace objectbase {
class ObjectManager;
}
namespace typebase {
class TypeManager;
}

/// Copies a set of instances with their components and children. The sources are written
/// once, at construction; every clone reads them back as they were then and makes a new,
/// started set under the instance manager's root, with fresh GUIDs and unique names.
class CloneInstance
{
public:
    /// sources must not be empty: the first one's manager writes the handles.
    explicit CloneInstance(const qz::container::Vector<InstanceBase*>& sources);
    ~CloneInstance();

    CloneInstance(const CloneInstance&) = delete;
    CloneInstance& operator=(const CloneInstance&) = delete;

    /// Appends the new top-level instances to out; true when every one of them started.
    /// A source whose type cannot be made any more is left out.
    bool clone(objectbase::ObjectManager* objectManager, typebase::TypeManager* typeManager,
               InstanceManager* instanceManager, qz::container::Vector<InstanceBase*>& out);

    /// The number of sources the last clone could not make.
    std::uint32_t getLastFailedCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qz::engine::base
