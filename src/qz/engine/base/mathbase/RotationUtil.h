#pragma once

#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::engine::base::mathbase::util {

// Rotations from pairs of directions, for aiming cameras and orienting spawned objects.
// All arithmetic is in float.

/// The rotation that turns the frame (a, b, b × a) into (c, d, d × c): M1 and M2 are those
/// frames as column matrices, the result the rotation of M2 · M1⁻¹ with its rows scaled to
/// unit length. The vectors need not be of unit length or exactly perpendicular. Parallel
/// or zero vectors make a frame singular: the result is then the identity, never a
/// non-finite quaternion.
qz::math::Quaternion<float> directionToRotationOrthogonal(const qz::math::Vec3<float>& a,
                                                          const qz::math::Vec3<float>& b,
                                                          const qz::math::Vec3<float>& c,
                                                          const qz::math::Vec3<float>& d);

/// As directionToRotationOrthogonal with b replaced by (a × b) × a, the part of b
/// perpendicular to a; a copy of fallback when a and b are parallel or either is zero.
qz::math::Quaternion<float> directionToRotationFreePitch(const qz::math::Vec3<float>& a,
                                                         const qz::math::Quaternion<float>& fallback,
                                                         const qz::math::Vec3<float>& b,
                                                         const qz::math::Vec3<float>& c,
                                                         const qz::math::Vec3<float>& d);

} // namespace qz::engine::base::mathbase::util
