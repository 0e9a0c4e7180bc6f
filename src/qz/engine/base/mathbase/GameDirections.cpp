#include "qz/engine/base/mathbase/GameDirections.h"

namespace qz::engine::base::mathbase {

using qz::math::VC3;

namespace {

VC3 cross(const VC3& a, const VC3& b)
{
    return VC3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

const VC3& GameDirections::sceneUpDirection()
{
    static const VC3 value(0.0f, 0.0f, 1.0f);
    return value;
}

const VC3& GameDirections::sceneRightDirection()
{
    static const VC3 value(1.0f, 0.0f, 0.0f);
    return value;
}

const VC3& GameDirections::sceneForwardDirection()
{
    static const VC3 value(0.0f, -1.0f, 0.0f);
    return value;
}

const VC3& GameDirections::sceneMostFlatAxis()
{
    static const VC3 value(0.0f, 1.0f, 0.0f);
    return value;
}

const VC3& GameDirections::sceneDownDirection()
{
    static const VC3 value(0.0f, 0.0f, -1.0f);
    return value;
}

const VC3& GameDirections::entityUpDirection()
{
    static const VC3 value(0.0f, 1.0f, 0.0f);
    return value;
}

const VC3& GameDirections::entityForwardDirection()
{
    static const VC3 value(-1.0f, 0.0f, 0.0f);
    return value;
}

const VC3& GameDirections::entityRightDirection()
{
    static const VC3 value = cross(entityForwardDirection(), entityUpDirection());
    return value;
}

const VC3& GameDirections::cameraUpVector()
{
    static const VC3 value(0.0f, 0.0f, 1.0f);
    return value;
}

const VC3& GameDirections::cameraForwardVector()
{
    static const VC3 value(0.0f, -1.0f, 0.0f);
    return value;
}

const VC3& GameDirections::cameraRightVector()
{
    static const VC3 value(1.0f, 0.0f, 0.0f);
    return value;
}

} // namespace qz::engine::base::mathbase
