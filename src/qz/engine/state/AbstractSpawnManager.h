#pragma once

#include "qz/engine/state/AbstractManagerInstance.h"
#include "qz/math/Vec3.h"

namespace qz::engine::state {

/// The engine's face of the game's spawn manager: the initial spawn position the state
/// copies in ("InitialSpawnPos", used while "InitialSpawnPosEnabled" is true).
class AbstractSpawnManager : public AbstractManagerInstance
{
    QZ_OBJECT(AbstractSpawnManager, AbstractManagerInstance)

public:
    using AbstractManagerInstance::AbstractManagerInstance;

    bool getInitialSpawnPosEnabled() const { return m_initialSpawnPosEnabled; }
    const qz::math::Vec3<float>& getInitialSpawnPos() const { return m_initialSpawnPos; }
    /// Through the properties, so their change notification runs.
    void setInitialSpawnPosEnabled(bool enabled);
    void setInitialSpawnPos(const qz::math::Vec3<float>& position);
    // What the properties store.
    void setInitialSpawnPosEnabledValue(bool enabled) { m_initialSpawnPosEnabled = enabled; }
    void setInitialSpawnPosValue(const qz::math::Vec3<float>& position) { m_initialSpawnPos = position; }

private:
    bool m_initialSpawnPosEnabled = false;
    qz::math::Vec3<float> m_initialSpawnPos{0.0f, 0.0f, 0.0f};
};

} // namespace qz::engine::state
