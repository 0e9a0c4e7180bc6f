#pragma once

struct lua_State;

namespace qz::math {
template <typename T>
struct Vec3;
template <typename T>
struct Quaternion;
} // namespace qz::math

namespace qz::script {

// The geometric services that scripts use to aim cameras, orient spawned objects and place
// things on surfaces, bound as "engine.base.mathbase.util.*". All arithmetic is in float.
namespace mathutil {

/// The rotation q that carries the reference frame (rd, ru, ru × rd) onto the frame
/// (d, u, u × d) under getRotated, from the full inverse of the (u, d, u × d) column
/// matrix; the vectors need not be of unit length. Parallel or zero vectors make a frame
/// singular: the result is then the identity, never a non-finite quaternion.
qz::math::Quaternion<float> directionToRotationOrthogonal(const qz::math::Vec3<float>& d,
                                                          const qz::math::Vec3<float>& u,
                                                          const qz::math::Vec3<float>& rd,
                                                          const qz::math::Vec3<float>& ru);

/// As directionToRotationOrthogonal with the up vector (d × h) × d, the part of the hint h
/// perpendicular to d; a copy of fallback when d and h are parallel or either is zero.
qz::math::Quaternion<float> directionToRotationFreePitch(const qz::math::Vec3<float>& d,
                                                         const qz::math::Quaternion<float>& fallback,
                                                         const qz::math::Vec3<float>& h,
                                                         const qz::math::Vec3<float>& rd,
                                                         const qz::math::Vec3<float>& ru);

/// Where the segment from origin to origin + 99999 · direction meets the plane
/// normal · p = distance (normal of unit length); an end of the segment when it does not
/// cross the plane. Always a point.
qz::math::Vec3<float> intersectDirectionOnPlane(const qz::math::Vec3<float>& origin,
                                                const qz::math::Vec3<float>& direction,
                                                const qz::math::Vec3<float>& normal, float distance);

} // namespace mathutil

/// Binds "engine.base.mathbase.util.directionToRotationOrthogonal",
/// "...directionToRotationFreePitch" and "...intersectDirectionOnPlane" (VC3 and QUAT are
/// registered first when they are not yet). False when a binding was refused.
bool registerMathUtilFunctions(lua_State* L);

/// Fills the table engine.base.mathbase.GameDirections with const VC3 references to the
/// world's axes, kept for the whole run, and "cameraIs2d" = true. False when a field on
/// the way holds something other than a table (the clash is logged).
bool registerGameDirections(lua_State* L);

} // namespace qz::script
