#pragma once

#include "qz/engine/instance/Entity.h"

#include <cstdint>

namespace qz::engine::instance::dummy {

/// A node that follows its transform and, while pinned, holds it at the centre of a stored
/// box with the identity rotation.
class DummyNodeEntity : public Entity
{
    QZ_OBJECT(DummyNodeEntity, Entity)

public:
    /// The pin marker of a node that is not pinned.
    static constexpr std::uint32_t NOT_PINNED = 0x7FFF7FFFu;

    using Entity::Entity;

    /// Entity's, then a transform's position and rotation changes are followed.
    bool addComponent(base::ComponentBase* component) override;

    void setBox(const qz::math::Vec3<float>& cornerA, const qz::math::Vec3<float>& cornerB);
    void getBox(qz::math::Vec3<float>& cornerA, qz::math::Vec3<float>& cornerB) const;
    bool isPinned() const { return m_pinMarker != NOT_PINNED; }
    void setPinMarker(std::uint32_t marker) { m_pinMarker = marker; }

private:
    /// Puts a pinned node's transform back at the box centre. One flag for the whole
    /// process keeps the corrections (and those of nodes moved by them) from re-entering.
    void onTransformChanged();

    std::uint32_t m_pinMarker = NOT_PINNED;
    qz::math::Vec3<float> m_boxCornerA{0.0f, 0.0f, 0.0f};
    qz::math::Vec3<float> m_boxCornerB{0.0f, 0.0f, 0.0f};

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::dummy
