#pragma once

#include "qz/container/Vector.h"
#include "qz/math/Vec3.h"

#include <cstdint>

namespace qz::engine::state::scene {

/// The base of the debug visualisers module scenes own: a clock, and queues of lines and
/// spheres that expire a fixed time after they were queued. The module scene decides what
/// to show and draws the queues; a line whose expiry is at or below the clock is dropped
/// instead of drawn unless shapes are held.
class AbstractSceneVisualizer
{
public:
    /// Shapes stay this long (in the clock's unit) unless told otherwise.
    static constexpr std::int32_t DEFAULT_SHAPE_LIFETIME = 100;
    /// Segments and points closer than this to the viewer are near.
    static constexpr float NEAR_DISTANCE = 75.0f;

    struct Colour
    {
        float red = 1.0f;
        float green = 1.0f;
        float blue = 1.0f;
    };
    struct Line
    {
        qz::math::VC3 start;
        qz::math::VC3 end;
        Colour colour;
        std::int32_t expiry = 0;
    };
    struct Sphere
    {
        qz::math::VC3 centre;
        float radius = 0.0f;
        Colour colour;
        std::int32_t expiry = 0;
    };

    explicit AbstractSceneVisualizer(float viewDistance)
        : m_viewDistance(viewDistance), m_viewDistanceSquared(viewDistance * viewDistance)
    {
    }
    virtual ~AbstractSceneVisualizer() = default;

    virtual void advanceTime(std::int32_t step) { m_time += step; }
    /// Stores the lifetime (DEFAULT_SHAPE_LIFETIME for 0 or less) and re-stamps every
    /// queued shape to expire that long from now.
    virtual void setShapeLifetime(std::int32_t lifetime);
    /// Shows a segment event (typically an arrow when it is near the viewer).
    virtual void visualizeLine(const qz::math::VC3& from, const qz::math::VC3& to, bool highlighted) = 0;
    /// Shows a point event (typically a cross).
    virtual void visualizePoint(const qz::math::VC3& point) = 0;
    /// The viewer's position; the zero vector when there is none.
    virtual qz::math::VC3 getViewerPosition() const = 0;

    void addLine(std::int32_t expiry, const qz::math::VC3& start, const qz::math::VC3& end, const Colour& colour);
    void addSphere(const qz::math::VC3& centre, float radius, const Colour& colour);
    /// Two lines ending at tip, from 0.15 back along direction and 0.05 to either side.
    void addArrowHead(std::int32_t expiry, const qz::math::VC3& tip, const qz::math::VC3& direction,
                      const Colour& colour);
    /// The line, a head at its end and further heads every 2 units back towards start.
    void addArrow(const qz::math::VC3& start, const qz::math::VC3& end, const Colour& colour);
    /// The diagonals of a square of half-size 0.25 in each axis plane through point.
    void addCross(const qz::math::VC3& point, const Colour& colour);
    static bool isSegmentNearViewer(const qz::math::VC3& a, const qz::math::VC3& b, const qz::math::VC3& viewer);
    static bool isPointNearViewer(const qz::math::VC3& point, const qz::math::VC3& viewer);

    bool getHoldShapes() const { return m_holdShapes; }
    void setHoldShapes(bool hold) { m_holdShapes = hold; }
    std::int32_t getTime() const { return m_time; }
    std::int32_t getShapeLifetime() const { return m_shapeLifetime; }
    float getViewDistance() const { return m_viewDistance; }
    float getViewDistanceSquared() const { return m_viewDistanceSquared; }
    const qz::container::Vector<Line>& getLines() const { return m_lines; }
    const qz::container::Vector<Sphere>& getSpheres() const { return m_spheres; }

protected:
    qz::container::Vector<Line>& lines() { return m_lines; }
    qz::container::Vector<Sphere>& spheres() { return m_spheres; }

private:
    std::int32_t expiryFromNow() const { return m_time + m_shapeLifetime; }

    bool m_holdShapes = false;
    std::int32_t m_time = 0;
    float m_viewDistance;
    float m_viewDistanceSquared;
    std::int32_t m_shapeLifetime = DEFAULT_SHAPE_LIFETIME;
    qz::container::Vector<Line> m_lines;
    qz::container::Vector<Sphere> m_spheres;
};

} // namespace qz::engine::state::scene
