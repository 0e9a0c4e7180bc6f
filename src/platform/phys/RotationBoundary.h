#pragma once

#include "platform/phys/Types.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::platform::phys {

// The one place where rotations cross between the engine and the physics world. The
// engine's quaternion rotates row vectors (its getRotated is the transpose of the textbook
// matrix times v); the physics world uses the textbook convention, so the same rotation is
// the conjugate there. Nothing here normalises: values are handed over field by field.

/// An engine rotation as the physics world reads the same rotation: conjugated.
inline Rot toPhys(const qz::math::Quaternion<float>& q)
{
    return Rot{-q.x, -q.y, -q.z, q.w};
}

/// An engine quaternion handed over member for member, for callers that already store it
/// in the physics world's convention.
inline Rot toPhysAsStored(const qz::math::Quaternion<float>& q)
{
    return Rot{q.x, q.y, q.z, q.w};
}

/// A physics rotation back in the engine's convention: conjugated.
inline qz::math::Quaternion<float> fromPhys(const Rot& r)
{
    return qz::math::Quaternion<float>(-r.x, -r.y, -r.z, r.w);
}

inline V3 toPhys(const qz::math::Vec3<float>& v)
{
    return V3{v.x, v.y, v.z};
}

inline qz::math::Vec3<float> fromPhys(const V3& v)
{
    return qz::math::Vec3<float>(v.x, v.y, v.z);
}

/// An engine pose (position, rotation) as a physics pose (rotation, position), the
/// rotation conjugated.
inline Pose toPhys(const qz::math::Vec3<float>& position, const qz::math::Quaternion<float>& rotation)
{
    return Pose{toPhys(rotation), toPhys(position)};
}

/// An engine pose whose rotation is already stored in the physics convention.
inline Pose toPhysAsStored(const qz::math::Vec3<float>& position, const qz::math::Quaternion<float>& rotation)
{
    return Pose{toPhysAsStored(rotation), toPhys(position)};
}

} // namespace qz::platform::phys
