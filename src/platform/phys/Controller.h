#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Actor;
class Material;
class QueryFilterHook;
class Shape;

/// Sides the last move touched.
namespace ControllerFlags {
constexpr std::uint8_t Sides = 1;
constexpr std::uint8_t Up = 2;
constexpr std::uint8_t Down = 4;
} // namespace ControllerFlags

/// Told about what a character hits while it moves.
class ControllerHitReport
{
public:
    virtual ~ControllerHitReport() = default;
    virtual void onShapeHit(Shape& shape, const V3& position, const V3& normal, const V3& direction,
                            float length) = 0;
};

struct DoubleV3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct ControllerDesc
{
    enum class Kind : std::uint8_t
    {
        Capsule,
        Box,
    };
    Kind kind = Kind::Capsule;
    /// Capsule.
    float radius = 0.5f;
    float height = 1.0f;
    /// Box.
    V3 halfExtents{0.5f, 0.5f, 0.5f};
    DoubleV3 position;
    V3 up{0.0f, 1.0f, 0.0f};
    /// Cosine of the steepest walkable slope.
    float slopeLimit = 0.707f;
    float stepOffset = 0.5f;
    float contactOffset = 0.1f;
    /// Climbing mode: easy (0) climbs any step within the step offset.
    std::uint8_t climbing = 0;
    Material* material = nullptr;
    ControllerHitReport* hitReport = nullptr;
};

struct ControllerFilter
{
    FilterWords words;
    /// QueryFilter flags.
    std::uint16_t flags = 0;
    QueryFilterHook* hook = nullptr;
};

/// A character moved by sweep and slide, with a kinematic actor of its own.
class Controller
{
public:
    /// Moves by displacement; the ControllerFlags of what was touched.
    virtual std::uint8_t move(const V3& displacement, float minDistance, float elapsed,
                              const ControllerFilter& filter) = 0;
    virtual DoubleV3 position() const = 0;
    virtual bool setPosition(const DoubleV3& position) = 0;
    virtual void setStepOffset(float offset) = 0;
    virtual void setUpDirection(const V3& up) = 0;
    /// The controller's own actor; it belongs to the controller.
    virtual Actor* actor() const = 0;
    virtual void release() = 0;

protected:
    virtual ~Controller() = default;
};

/// Makes the characters of one world. Ended with release(), which ends its controllers.
class ControllerManager
{
public:
    /// Null when the description is refused.
    virtual Controller* create(const ControllerDesc& desc) = 0;
    virtual void release() = 0;

protected:
    virtual ~ControllerManager() = default;
};

} // namespace qz::platform::phys
