#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance {

/// Stands in for an entity whose type is missing: an entity with the handle of the type it
/// stands for, so that its place, GUID and pose survive until an instance of the right type
/// is put back in its place.
class DummyEntityHolder : public Entity
{
    QZ_OBJECT(DummyEntityHolder, Entity)

public:
    using Entity::Entity;

    base::handle::UH getOriginalType() const { return m_originalType; }
    void setOriginalType(base::handle::UH type) { m_originalType = type; }

    /// Deletes the holder and, unless type is the none handle, puts a started instance of
    /// type in its place with its GUID, parent, position and rotation. The holder is gone
    /// afterwards; the new instance, or null.
    base::InstanceBase* replaceWithType(base::handle::UH type);

private:
    base::handle::UH m_originalType{};
};

} // namespace qz::engine::instance
