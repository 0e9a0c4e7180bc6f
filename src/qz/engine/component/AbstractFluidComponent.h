#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/component/ComponentPropertySetter.h"
#include "qz/lang/SharedPointer.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/util/SignalBase.h"

#include <cstdint>
#include <functional>

namespace qz::engine::component {

/// The interface of a particle fluid: a simulated set of particles that other components
/// feed, read and follow. It keeps the collision group and the gravity switch.
class AbstractFluidComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractFluidComponent, qz::engine::base::ComponentBase)

public:
    using CollisionGroup = AbstractPhysicsComponent::CollisionGroup;
    using Vec3 = qz::math::Vec3<float>;
    /// A connection to the fluid's creation signal; empty when not connected.
    using Connection = qz::lang::SharedPointer<qz::util::BindImplBase>;
    using CreatedSlot = std::function<void(AbstractFluidComponent*)>;

    /// The component flag that fluids carry; an entity with a transform refuses them.
    static constexpr std::uint32_t FLUID_COMPONENT_FLAG = 0x8;

    explicit AbstractFluidComponent(qz::engine::base::EnvHolderBase* environment = nullptr);

    /// The current particle count; each out-pointer may be null.
    virtual std::int32_t getParticleData(const float** positions, const float** secondVectors,
                                         const float** floats, const std::int32_t** integers) = 0;
    virtual void setParticleProperty(std::int32_t first, std::int32_t second, float third) = 0;
    /// Appends count indices to the list of particles to release.
    virtual void queueParticleReleases(const std::int32_t* indices, std::int32_t count) = 0;
    /// Releases each queued particle once (see fluid::normaliseReleaseList) and empties the list.
    virtual void flushParticleReleases() = 0;
    /// Queues new particles, no more than fit under the smaller particle limit (see
    /// fluid::particlesThatFit); velocities may be null for zero velocity.
    virtual void addParticles(const float* positions, const float* velocities, std::int32_t count) = 0;
    /// Unchanged when the fluid is not created.
    virtual void getParticleBounds(Vec3& min, Vec3& max) = 0;
    virtual std::int32_t getParticleCapacity() = 0;
    virtual float getParticleLifetime() = 0;
    /// Connects slot to the signal emitted each time the fluid is created, and calls it at
    /// once when the fluid already exists.
    virtual void connectFluidCreated(Connection& connection, const CreatedSlot& slot) = 0;
    virtual void disconnectFluidCreated(Connection& connection) = 0;
    virtual void* getParticleStorage() = 0;
    /// (0, 0, 0, 1) without a transform.
    virtual qz::math::Quaternion<float> getRotation() = 0;
    virtual void resetParticles() = 0;

    CollisionGroup getCollisionGroup() const { return m_collisionGroup; }
    void storeCollisionGroup(CollisionGroup group) { m_collisionGroup = group; }
    bool getGravityEnabled() const { return m_gravityEnabled; }
    void storeGravityEnabled(bool enabled) { m_gravityEnabled = enabled; }

    QZ_COMPONENT_PROPERTY_SETTER(CollisionGroup, CollisionGroup)
    QZ_COMPONENT_PROPERTY_SETTER(bool, GravityEnabled)

private:
    bool m_gravityEnabled = true;
    CollisionGroup m_collisionGroup{};
};

} // namespace qz::engine::component
