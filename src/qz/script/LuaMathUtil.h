#pragma once

#include "qz/engine/base/mathbase/RotationUtil.h"

struct lua_State;

namespace qz::script {

// The geometric services that scripts use to aim cameras, orient spawned objects and place
// things on surfaces, bound as "engine.base.mathbase.util.*". All arithmetic is in float.
namespace mathutil {

// The rotation functions are the math base's; scripts reach them under the same names.
using qz::engine::base::mathbase::util::directionToRotationFreePitch;
using qz::engine::base::mathbase::util::directionToRotationOrthogonal;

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
