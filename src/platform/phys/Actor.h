#pragma once

#include "platform/phys/Types.h"

#include <cstdint>

namespace qz::platform::phys {

class Sdk;
class World;
class Shape;
class Material;
class Body;
class ParticleFluid;

/// Something in a world: a static or dynamic rigid actor, or a particle fluid. Created by
/// the Sdk, placed in a world with World::add, ended with release().
class Actor
{
public:
    virtual ActorKind kind() const = 0;
    /// Rigid actors (static or dynamic) carry shapes; fluids do not.
    bool isRigid() const { return kind() != ActorKind::ParticleFluid; }
    /// This actor as a dynamic body, or null.
    virtual Body* asBody() { return nullptr; }
    /// This actor as a particle fluid, or null.
    virtual ParticleFluid* asFluid() { return nullptr; }
    /// The Sdk that created it.
    virtual Sdk& sdk() const = 0;
    /// The world it is in, or null.
    virtual World* world() const = 0;

    /// Global pose (serves reading a body's simulated pose).
    virtual Pose pose() const = 0;
    /// Moves the actor; a body is woken when wake is set.
    virtual void setPose(const Pose& pose, bool wake = true) = 0;
    virtual std::uint32_t shapeCount() const = 0;
    /// Copies at most capacity shapes from index start, in attachment order; the number copied.
    virtual std::uint32_t shapes(Shape** buffer, std::uint32_t capacity, std::uint32_t start = 0) const = 0;
    /// Attaches a new shape (flags: ShapeFlags bits); null when the actor cannot take it.
    virtual Shape* createShape(const Geometry& geometry, Material& material, std::uint8_t flags) = 0;
    /// Detaches and releases the shape, waking the bodies that lose a touch with it.
    virtual void detachShape(Shape& shape) = 0;
    virtual void* userData() const = 0;
    virtual void setUserData(void* data) = 0;
    virtual std::uint8_t dominance() const = 0;
    virtual void setDominance(std::uint8_t group) = 0;
    virtual void setFlag(ActorFlag flag, bool on) = 0;
    /// The box around the actor's shapes, scaled about its centre by inflation.
    virtual Bounds worldBounds(float inflation = 1.01f) const = 0;
    /// Leaves the world and ends the actor with its shapes.
    virtual void release() = 0;

protected:
    virtual ~Actor() = default;
};

/// A dynamic rigid body; kinematic bodies are moved by targets and ignore forces.
class Body : public Actor
{
public:
    Body* asBody() override { return this; }

    virtual bool isKinematic() const = 0;
    virtual void setKinematic(bool on) = 0;
    virtual V3 linearVelocity() const = 0;
    virtual void setLinearVelocity(const V3& v, bool wake = true) = 0;
    virtual V3 angularVelocity() const = 0;
    virtual void setAngularVelocity(const V3& v, bool wake = true) = 0;
    virtual void addForce(const V3& force, ForceMode mode = ForceMode::Force, bool wake = true) = 0;
    virtual void addTorque(const V3& torque, ForceMode mode = ForceMode::Force, bool wake = true) = 0;
    /// A force at a world point: a force and the torque it makes about the centre of mass.
    virtual void addForceAtPoint(const V3& force, const V3& point, ForceMode mode = ForceMode::Force,
                                 bool wake = true) = 0;
    virtual float mass() const = 0;
    virtual void setMass(float mass) = 0;
    /// Sets the mass and recomputes the inertia and the centre of mass from the shapes;
    /// false when the shapes give no volume.
    virtual bool setMassAndUpdateInertia(float mass) = 0;
    /// Where the centre of mass sits relative to the actor.
    virtual Pose centreOfMassPose() const = 0;
    virtual void setDamping(float linear, float angular) = 0;
    virtual void setSolverIterations(std::uint32_t position, std::uint32_t velocity) = 0;
    virtual void setMaxAngularVelocity(float maximum) = 0;
    virtual void setSleepThreshold(float threshold) = 0;
    virtual bool isSleeping() const = 0;
    virtual void wakeUp() = 0;
    virtual void putToSleep() = 0;
    /// Where a kinematic body moves in the next step.
    virtual void setKinematicTarget(const Pose& target) = 0;
};

/// Fluid parameters; the names are those of the game's fluid settings.
enum class FluidParameter : std::uint8_t
{
    Restitution,
    DynamicFriction,
    StaticFriction,
    Damping,
    ParticleMass,
    RestOffset,
    ContactOffset,
    GridSize,
    MaxMotionDistance,
    Stiffness,
    Viscosity,
    RestParticleDistance,
    SimulationMethod,
};

/// New particles to add.
struct ParticleCreation
{
    std::uint32_t count = 0;
    const std::uint32_t* indices = nullptr;
    std::uint32_t indexStride = sizeof(std::uint32_t);
    const V3* positions = nullptr;
    std::uint32_t positionStride = sizeof(V3);
    /// Optional.
    const V3* velocities = nullptr;
    std::uint32_t velocityStride = sizeof(V3);
};

/// A locked view of a fluid's particles; valid until unlock().
struct ParticleReadData
{
    /// One past the highest valid index.
    std::uint32_t validRange = 0;
    /// Bit i of word i / 32 set when particle i is valid.
    const std::uint32_t* validBitmap = nullptr;
    const V3* positions = nullptr;
    const V3* velocities = nullptr;
};

/// A particle fluid (an actor kind without shapes).
class ParticleFluid : public Actor
{
public:
    ParticleFluid* asFluid() override { return this; }

    virtual std::uint32_t maxParticles() const = 0;
    virtual void setParameter(FluidParameter parameter, float value) = 0;
    virtual void setExternalAcceleration(const V3& acceleration) = 0;
    virtual void setSimulationFilter(const FilterWords& words) = 0;
    /// Adds particles; false (nothing added) when an index is out of range.
    virtual bool createParticles(const ParticleCreation& creation) = 0;
    virtual void releaseParticles(const std::uint32_t* indices, std::uint32_t count) = 0;
    virtual void releaseAllParticles() = 0;
    virtual ParticleReadData lockRead() = 0;
    virtual void unlock() = 0;
};

/// Hands out particle indices below its capacity. Ends with release().
class IndexPool
{
public:
    /// Writes count free indices; the number written (fewer when the pool runs out).
    virtual std::uint32_t allocate(std::uint32_t count, std::uint32_t* indices) = 0;
    virtual void free(std::uint32_t count, const std::uint32_t* indices) = 0;
    virtual void release() = 0;

protected:
    virtual ~IndexPool() = default;
};

} // namespace qz::platform::phys
