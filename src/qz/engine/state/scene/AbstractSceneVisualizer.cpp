#include "qz/engine/state/scene/AbstractSceneVisualizer.h"

namespace qz::engine::state::scene {

using qz::math::VC3;

namespace {

constexpr float ARROW_HEAD_LENGTH = 0.15f;
constexpr float ARROW_HEAD_HALF_WIDTH = 0.05f;
constexpr float ARROW_HEAD_SPACING = 2.0f;
constexpr float CROSS_HALF_SIZE = 0.25f;

VC3 cross(const VC3& a, const VC3& b)
{
    return VC3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

void AbstractSceneVisualizer::setShapeLifetime(std::int32_t lifetime)
{
    m_shapeLifetime = lifetime > 0 ? lifetime : DEFAULT_SHAPE_LIFETIME;
    const std::int32_t expiry = expiryFromNow();
    for (Line& line : m_lines)
        line.expiry = expiry;
    for (Sphere& sphere : m_spheres)
        sphere.expiry = expiry;
}

void AbstractSceneVisualizer::addLine(std::int32_t expiry, const VC3& start, const VC3& end, const Colour& colour)
{
    m_lines.pushBack(Line{start, end, colour, expiry});
}

void AbstractSceneVisualizer::addSphere(const VC3& centre, float radius, const Colour& colour)
{
    m_spheres.pushBack(Sphere{centre, radius, colour, expiryFromNow()});
}

void AbstractSceneVisualizer::addArrowHead(std::int32_t expiry, const VC3& tip, const VC3& direction,
                                           const Colour& colour)
{
    const VC3 back = tip - direction * ARROW_HEAD_LENGTH;
    const VC3 side = cross(VC3(0.0f, 1.0f, 0.0f), direction) * ARROW_HEAD_HALF_WIDTH;
    addLine(expiry, back + side, tip, colour);
    addLine(expiry, back - side, tip, colour);
}

void AbstractSceneVisualizer::addArrow(const VC3& start, const VC3& end, const Colour& colour)
{
    const std::int32_t expiry = expiryFromNow();
    addLine(expiry, start, end, colour);
    const VC3 difference = end - start;
    const float length = difference.getLength();
    const VC3 direction = difference.getNormalizedOr(VC3(1.0f, 0.0f, 0.0f));
    addArrowHead(expiry, end, direction, colour);
    for (float d = length - ARROW_HEAD_SPACING; d > 0.0f; d -= ARROW_HEAD_SPACING)
        addArrowHead(expiry, start + direction * d, direction, colour);
}

void AbstractSceneVisualizer::addCross(const VC3& point, const Colour& colour)
{
    const std::int32_t expiry = expiryFromNow();
    const float h = CROSS_HALF_SIZE;
    const float x = point.x, y = point.y, z = point.z;
    // x-z plane, y-z plane, x-y plane: both diagonals of each.
    addLine(expiry, VC3(x + h, y, z + h), VC3(x - h, y, z - h), colour);
    addLine(expiry, VC3(x - h, y, z + h), VC3(x + h, y, z - h), colour);
    addLine(expiry, VC3(x, y + h, z + h), VC3(x, y - h, z - h), colour);
    addLine(expiry, VC3(x, y - h, z + h), VC3(x, y + h, z - h), colour);
    addLine(expiry, VC3(x + h, y + h, z), VC3(x - h, y - h, z), colour);
    addLine(expiry, VC3(x - h, y + h, z), VC3(x + h, y - h, z), colour);
}

bool AbstractSceneVisualizer::isSegmentNearViewer(const VC3& a, const VC3& b, const VC3& viewer)
{
    return isPointNearViewer((a + b) * 0.5f, viewer);
}

bool AbstractSceneVisualizer::isPointNearViewer(const VC3& point, const VC3& viewer)
{
    return (point - viewer).getSquareLength() < NEAR_DISTANCE * NEAR_DISTANCE;
}

} // namespace qz::engine::state::scene
