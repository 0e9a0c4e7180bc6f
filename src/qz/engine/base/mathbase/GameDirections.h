#pragma once

#include "qz/math/Vec3.h"

namespace qz::engine::base::mathbase {

/// The axes of the world, fixed once for the whole system. The scene's z is up, x right and
/// the camera looks along -y, the axis along which scenes are flattest; an entity's local up
/// is +y and its local forward -x. Each accessor builds its vector on first use (thread-safe)
/// and returns the same immutable object ever after; equal directions are distinct objects,
/// so compare them by value.
class GameDirections
{
public:
    static const qz::math::VC3& sceneUpDirection();
    static const qz::math::VC3& sceneRightDirection();
    static const qz::math::VC3& sceneForwardDirection();
    static const qz::math::VC3& sceneMostFlatAxis();
    static const qz::math::VC3& sceneDownDirection();
    static const qz::math::VC3& entityUpDirection();
    static const qz::math::VC3& entityForwardDirection();
    /// entityForwardDirection x entityUpDirection.
    static const qz::math::VC3& entityRightDirection();
    static const qz::math::VC3& cameraUpVector();
    static const qz::math::VC3& cameraForwardVector();
    static const qz::math::VC3& cameraRightVector();
};

} // namespace qz::engine::base::mathbase
