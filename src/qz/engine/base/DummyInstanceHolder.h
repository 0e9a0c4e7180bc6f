#pragma once

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::base {

/// Stands in the tree where an instance of a type that no longer exists used to be. It is
/// an ordinary instance of its own static type, so its place, GUID, components and
/// children are read and written like any instance's; "OriginalType" remembers the lost
/// type by its GUID until that type is available again.
class DummyInstanceHolder : public InstanceBase
{
    QZ_OBJECT(DummyInstanceHolder, InstanceBase)

public:
    using InstanceBase::InstanceBase;

    handle::UH getOriginalType() const { return m_originalType; }
    void setOriginalType(handle::UH type) { m_originalType = type; }

private:
    handle::UH m_originalType;
};

} // namespace qz::engine::base
