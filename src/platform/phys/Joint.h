#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Actor;

/// A joint between two actors (null: the world). Ended with release(), which wakes both
/// bodies first.
class Joint
{
public:
    enum Side : std::uint8_t
    {
        Side0 = 0,
        Side1 = 1,
    };

    virtual void setActors(Actor* actor0, Actor* actor1) = 0;
    virtual void actors(Actor*& actor0, Actor*& actor1) const = 0;
    virtual Pose localPose(Side side) const = 0;
    virtual void setLocalPose(Side side, const Pose& pose) = 0;
    /// Breaks (and is reported) when the force or torque it holds goes over these.
    virtual void setBreakForce(float force, float torque) = 0;
    /// ConstraintFlags bits.
    virtual std::uint16_t constraintFlags() const = 0;
    virtual void setConstraintFlag(std::uint16_t flag, bool on) = 0;
    virtual void* userData() const = 0;
    virtual void setUserData(void* data) = 0;
    virtual void release() = 0;

protected:
    virtual ~Joint() = default;
};

enum class Motion : std::uint8_t
{
    Locked = 0,
    Limited = 1,
    Free = 2,
};

/// Axes of a six-axis joint: X, Y, Z linear, then twist, swing 1, swing 2.
enum class JointAxis : std::uint8_t
{
    X = 0,
    Y = 1,
    Z = 2,
    Twist = 3,
    Swing1 = 4,
    Swing2 = 5,
};

struct LinearLimit
{
    float extent = 0.0f;
    float contactDistance = 0.0f;
    float bounceThreshold = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float restitution = 0.0f;
};

struct AngularLimitPair
{
    float lower = 0.0f;
    float upper = 0.0f;
    float contactDistance = 0.0f;
    float bounceThreshold = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float restitution = 0.0f;
};

struct LimitCone
{
    float yAngle = 0.0f;
    float zAngle = 0.0f;
    float contactDistance = 0.0f;
    float bounceThreshold = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float restitution = 0.0f;
};

enum class DriveAxis : std::uint8_t
{
    X = 0,
    Y = 1,
    Z = 2,
    Swing = 3,
    Twist = 4,
};

struct Drive
{
    /// Flag: the force limit is a force, not an impulse.
    static constexpr std::uint32_t ACCELERATION = 1;

    float stiffness = 0.0f;
    float damping = 0.0f;
    float forceLimit = 3.4e38f;
    std::uint32_t flags = 0;
};

/// The general joint: each axis locked, limited or free, with limits and drives.
class SixAxisJoint : public Joint
{
public:
    virtual void setMotion(JointAxis axis, Motion motion) = 0;
    virtual Motion motion(JointAxis axis) const = 0;
    virtual void setLinearLimit(const LinearLimit& limit) = 0;
    virtual void setTwistLimit(const AngularLimitPair& limit) = 0;
    virtual void setSwingLimit(const LimitCone& limit) = 0;
    virtual void setDrive(DriveAxis axis, const Drive& drive) = 0;
    virtual Drive drive(DriveAxis axis) const = 0;
    virtual void setDriveVelocity(const V3& linear, const V3& angular) = 0;
};

/// Keeps two points between a minimum and a maximum distance, optionally as a spring.
class DistanceJoint : public Joint
{
public:
    static constexpr std::uint16_t MAX_ENABLED = 2;
    static constexpr std::uint16_t MIN_ENABLED = 4;
    static constexpr std::uint16_t SPRING_ENABLED = 8;

    virtual void setMinDistance(float distance) = 0;
    virtual void setMaxDistance(float distance) = 0;
    virtual void setStiffness(float stiffness) = 0;
    virtual void setDamping(float damping) = 0;
    virtual void setDistanceFlags(std::uint16_t flags) = 0;
};

/// Joins two points, optionally within a cone.
class BallJoint : public Joint
{
public:
    virtual void setLimitCone(const LimitCone& cone) = 0;
    virtual void setLimitEnabled(bool on) = 0;
};

/// A constraint whose rows the engine writes (RowGenerator). Ended with release().
class CustomConstraint
{
public:
    virtual void setFlag(std::uint16_t flag, bool on) = 0;
    virtual std::uint16_t flags() const = 0;
    /// The generator's data changed: it is read again before the next step.
    virtual void markDirty() = 0;
    virtual void release() = 0;

protected:
    virtual ~CustomConstraint() = default;
};

} // namespace qz::platform::phys
