#include "qz/engine/base/mathbase/RotationUtil.h"

#include "qz/math/Matrix3.h"

#include <cmath>

namespace qz::engine::base::mathbase::util {

using Vec3f = qz::math::Vec3<float>;
using Quatf = qz::math::Quaternion<float>;

namespace {

Vec3f cross(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

bool isFinite(const Quatf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

Quatf directionToRotationOrthogonal(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d)
{
    // det(b, a, b × a) = |b × a|²: parallel or zero vectors make a frame singular. The
    // target frame is never inverted, but a singular one would still give a quaternion
    // that is no rotation.
    const Vec3f n = cross(b, a);
    const Vec3f targetNormal = cross(d, c);
    if (!(n.getSquareLength() > 0.0f) || !(targetNormal.getSquareLength() > 0.0f))
        return Quatf();
    qz::math::Matrix3 frame;
    frame.setFromColumns(b, a, n);
    qz::math::Matrix3 targetFrame;
    targetFrame.setFromColumns(d, c, targetNormal);
    frame.invert();
    qz::math::Matrix3 rotation;
    targetFrame.multiply(rotation, frame);
    Quatf result;
    rotation.toQuaternion(result);
    // Overflowing or NaN elements end in a non-finite quaternion (the conversion reads
    // every element); callers get a usable rotation instead.
    if (!isFinite(result))
        return Quatf();
    return result;
}

Quatf directionToRotationFreePitch(const Vec3f& a, const Quatf& fallback, const Vec3f& b, const Vec3f& c,
                                   const Vec3f& d)
{
    const Vec3f n = cross(a, b);
    if (!(n.getDotWith(n) > 0.0f))
        return fallback;
    return directionToRotationOrthogonal(a, cross(n, a), c, d);
}

} // namespace qz::engine::base::mathbase::util
