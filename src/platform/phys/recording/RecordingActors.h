#pragma once

#include "platform/phys/Actor.h"
#include "platform/phys/Shape.h"
#include "platform/phys/recording/RecordingSdk.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qz::platform::phys::recording {

class RecShape final : public Shape, public Owned
{
public:
    RecShape(RecSdk& sdk, RecActorBase& actor, const Geometry& geometry, std::uint8_t flags)
        : Owned(sdk), actor_(&actor), geometry_(geometry), flags_(flags)
    {
    }
    AnyGeometry geometry() const override
    {
        owner.log("Shape::geometry", name, text(geometry_.get()));
        return geometry_;
    }
    bool setGeometry(const Geometry& geometry) override
    {
        const bool ok = knownKind(geometry) && !owner.state->fails("Shape::setGeometry");
        if (ok) {
            geometry_ = AnyGeometry(geometry);
        }
        owner.log("Shape::setGeometry", name + " " + text(geometry), text(ok));
        return ok;
    }
    Pose localPose() const override
    {
        owner.log("Shape::localPose", name, text(local_));
        return local_;
    }
    void setLocalPose(const Pose& pose) override
    {
        local_ = pose;
        owner.log("Shape::setLocalPose", name + " " + text(pose));
    }
    Pose worldPose() const override;
    void setMaterials(Material* const* materials, std::uint16_t count) override
    {
        std::string list;
        for (std::uint16_t i = 0; i < count; ++i) {
            list += (i != 0 ? "," : "") + nameOf(materials[i]);
        }
        owner.log("Shape::setMaterials", name + " [" + list + "]");
    }
    FilterWords simulationFilter() const override
    {
        owner.log("Shape::simulationFilter", name, text(simulation_));
        return simulation_;
    }
    void setSimulationFilter(const FilterWords& words) override
    {
        simulation_ = words;
        owner.log("Shape::setSimulationFilter", name + " " + text(words));
    }
    FilterWords queryFilter() const override
    {
        owner.log("Shape::queryFilter", name, text(query_));
        return query_;
    }
    void setQueryFilter(const FilterWords& words) override
    {
        query_ = words;
        owner.log("Shape::setQueryFilter", name + " " + text(words));
    }
    std::uint8_t flags() const override
    {
        owner.log("Shape::flags", name, std::to_string(flags_));
        return flags_;
    }
    void setFlag(std::uint8_t flag, bool on) override
    {
        flags_ = on ? std::uint8_t(flags_ | flag) : std::uint8_t(flags_ & ~flag);
        owner.log("Shape::setFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    Actor* actor() const override;
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Shape::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    bool raycast(const V3& origin, const V3& direction, float distance, ShapeRayHit&) const override
    {
        owner.log("Shape::raycast", name + " " + text(origin) + " " + text(direction) + " " + text(distance),
                  "false");
        return false;
    }

    RecActorBase* actor_;

private:
    AnyGeometry geometry_;
    Pose local_;
    FilterWords simulation_;
    FilterWords query_;
    std::uint8_t flags_;
    void* userData_ = nullptr;
};

/// What all recorded actors share; Interface is Actor, Body or ParticleFluid.
class RecActorBase : public Owned
{
public:
    RecActorBase(RecSdk& sdk, const Pose& pose) : Owned(sdk), pose_(pose) {}
    ~RecActorBase() override;

    Pose pose_;
    std::vector<RecShape*> shapes_;
    RecWorld* world_ = nullptr;
    /// The controller whose own actor this is, told when the actor ends.
    RecController* controller_ = nullptr;
    /// The same object as an Actor (set by the kind, so that the end can still name it).
    Actor* self_ = nullptr;
    void* userData_ = nullptr;
    std::uint8_t dominance_ = 0;
    bool sleeping_ = false;
};

template <typename Interface>
class RecActor : public Interface, public RecActorBase
{
public:
    RecActor(RecSdk& sdk, const Pose& pose, ActorKind kind) : RecActorBase(sdk, pose), kind_(kind) { self_ = this; }

    ActorKind kind() const override { return kind_; }
    Sdk& sdk() const override { return owner; }
    /// Defined with RecWorld (RecordingWorld.h), which every user of an actor includes.
    World* world() const override;
    Pose pose() const override
    {
        owner.log("Actor::pose", name, text(pose_));
        return pose_;
    }
    void setPose(const Pose& pose, bool wake) override
    {
        pose_ = pose;
        owner.log("Actor::setPose", name + " " + text(pose) + " wake=" + text(wake));
    }
    std::uint32_t shapeCount() const override
    {
        owner.log("Actor::shapeCount", name, std::to_string(shapes_.size()));
        return std::uint32_t(shapes_.size());
    }
    std::uint32_t shapes(Shape** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < shapes_.size() && n < capacity; ++i) {
            buffer[n++] = shapes_[i];
        }
        owner.log("Actor::shapes", name + " " + std::to_string(capacity) + " " + std::to_string(start),
                  std::to_string(n));
        return n;
    }
    Shape* createShape(const Geometry& geometry, Material& material, std::uint8_t flags) override
    {
        const std::string arguments =
            name + " " + text(geometry) + " material=" + nameOf(&material) + " flags=" + std::to_string(flags);
        RecShape* shape = nullptr;
        if (this->isRigid() && knownKind(geometry) && !owner.state->fails("Actor::createShape")) {
            shape = addShape(geometry, flags);
        }
        owner.log("Actor::createShape", arguments, shape != nullptr ? shape->name : "failed");
        return shape;
    }
    void detachShape(Shape& shape) override
    {
        auto found = std::find(shapes_.begin(), shapes_.end(), &shape);
        owner.log("Actor::detachShape", name + " " + nameOf(&shape));
        if (found != shapes_.end()) {
            shapes_.erase(found);
            delete static_cast<RecShape*>(&shape);
        }
    }
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Actor::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    std::uint8_t dominance() const override
    {
        owner.log("Actor::dominance", name, std::to_string(dominance_));
        return dominance_;
    }
    void setDominance(std::uint8_t group) override
    {
        dominance_ = group;
        owner.log("Actor::setDominance", name + " " + std::to_string(group));
    }
    void setFlag(ActorFlag flag, bool on) override
    {
        owner.log("Actor::setFlag", name + " " + std::to_string(int(flag)) + " " + text(on));
    }
    Bounds worldBounds(float inflation) const override
    {
        owner.log("Actor::worldBounds", name + " " + text(inflation));
        return Bounds{pose_.p, pose_.p};
    }
    void release() override
    {
        owner.log("Actor::release", name);
        delete this;
    }

    RecShape* addShape(const Geometry& geometry, std::uint8_t flags)
    {
        auto* shape = new RecShape(owner, *this, geometry, flags);
        shape->name = owner.state->nextName("shape");
        shapes_.push_back(shape);
        return shape;
    }

private:
    ActorKind kind_;
};

class RecBody final : public RecActor<Body>
{
public:
    RecBody(RecSdk& sdk, const Pose& pose, bool kinematic, float mass)
        : RecActor(sdk, pose, ActorKind::Dynamic), kinematic_(kinematic), mass_(mass)
    {
    }

    bool isKinematic() const override
    {
        owner.log("Body::isKinematic", name, text(kinematic_));
        return kinematic_;
    }
    void setKinematic(bool on) override
    {
        kinematic_ = on;
        owner.log("Body::setKinematic", name + " " + text(on));
    }
    V3 linearVelocity() const override
    {
        owner.log("Body::linearVelocity", name, text(linear_));
        return linear_;
    }
    void setLinearVelocity(const V3& v, bool wake) override
    {
        linear_ = v;
        owner.log("Body::setLinearVelocity", name + " " + text(v) + " wake=" + text(wake));
    }
    V3 angularVelocity() const override
    {
        owner.log("Body::angularVelocity", name, text(angular_));
        return angular_;
    }
    void setAngularVelocity(const V3& v, bool wake) override
    {
        angular_ = v;
        owner.log("Body::setAngularVelocity", name + " " + text(v) + " wake=" + text(wake));
    }
    void addForce(const V3& force, ForceMode mode, bool wake) override
    {
        owner.log("Body::addForce",
                  name + " " + text(force) + " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    void addTorque(const V3& torque, ForceMode mode, bool wake) override
    {
        owner.log("Body::addTorque",
                  name + " " + text(torque) + " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    void addForceAtPoint(const V3& force, const V3& point, ForceMode mode, bool wake) override
    {
        owner.log("Body::addForceAtPoint", name + " " + text(force) + " at=" + text(point) +
                                               " mode=" + std::to_string(int(mode)) + " wake=" + text(wake));
    }
    float mass() const override
    {
        owner.log("Body::mass", name, text(mass_));
        return mass_;
    }
    void setMass(float mass) override
    {
        mass_ = mass;
        owner.log("Body::setMass", name + " " + text(mass));
    }
    bool setMassAndUpdateInertia(float mass) override
    {
        const bool ok = !shapes_.empty() && !owner.state->fails("Body::setMassAndUpdateInertia");
        if (ok) {
            mass_ = mass;
        }
        owner.log("Body::setMassAndUpdateInertia", name + " " + text(mass), text(ok));
        return ok;
    }
    Pose centreOfMassPose() const override
    {
        owner.log("Body::centreOfMassPose", name, text(Pose{}));
        return Pose{};
    }
    void setDamping(float linear, float angular) override
    {
        owner.log("Body::setDamping", name + " " + text(linear) + " " + text(angular));
    }
    void setSolverIterations(std::uint32_t position, std::uint32_t velocity) override
    {
        owner.log("Body::setSolverIterations", name + " " + std::to_string(position) + " " + std::to_string(velocity));
    }
    void setMaxAngularVelocity(float maximum) override
    {
        owner.log("Body::setMaxAngularVelocity", name + " " + text(maximum));
    }
    void setSleepThreshold(float threshold) override
    {
        owner.log("Body::setSleepThreshold", name + " " + text(threshold));
    }
    bool isSleeping() const override
    {
        owner.log("Body::isSleeping", name, text(sleeping_));
        return sleeping_;
    }
    void wakeUp() override
    {
        sleeping_ = false;
        owner.log("Body::wakeUp", name);
    }
    void putToSleep() override
    {
        sleeping_ = true;
        owner.log("Body::putToSleep", name);
    }
    void setKinematicTarget(const Pose& target) override
    {
        owner.log("Body::setKinematicTarget", name + " " + text(target));
    }

private:
    bool kinematic_;
    float mass_;
    V3 linear_;
    V3 angular_;
};

class RecFluid final : public RecActor<ParticleFluid>
{
public:
    RecFluid(RecSdk& sdk, std::uint32_t maxParticles)
        : RecActor(sdk, Pose{}, ActorKind::ParticleFluid), max_(maxParticles), valid_((maxParticles + 31) / 32),
          positions_(maxParticles), velocities_(maxParticles)
    {
    }

    std::uint32_t maxParticles() const override { return max_; }
    void setParameter(FluidParameter parameter, float value) override
    {
        owner.log("ParticleFluid::setParameter", name + " " + std::to_string(int(parameter)) + " " + text(value));
    }
    void setExternalAcceleration(const V3& acceleration) override
    {
        owner.log("ParticleFluid::setExternalAcceleration", name + " " + text(acceleration));
    }
    void setSimulationFilter(const FilterWords& words) override
    {
        owner.log("ParticleFluid::setSimulationFilter", name + " " + text(words));
    }
    bool createParticles(const ParticleCreation& c) override
    {
        bool ok = c.indices != nullptr && c.positions != nullptr;
        for (std::uint32_t i = 0; ok && i < c.count; ++i) {
            ok = index(c, i) < max_;
        }
        if (ok) {
            for (std::uint32_t i = 0; i < c.count; ++i) {
                const std::uint32_t at = index(c, i);
                valid_[at / 32] |= 1u << (at % 32);
                positions_[at] = element(c.positions, c.positionStride, i);
                velocities_[at] = c.velocities != nullptr ? element(c.velocities, c.velocityStride, i) : V3{};
                range_ = std::max(range_, at + 1);
            }
        }
        owner.log("ParticleFluid::createParticles", name + " " + std::to_string(c.count), text(ok));
        return ok;
    }
    void releaseParticles(const std::uint32_t* indices, std::uint32_t count) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (indices[i] < max_) {
                valid_[indices[i] / 32] &= ~(1u << (indices[i] % 32));
            }
        }
        owner.log("ParticleFluid::releaseParticles", name + " " + std::to_string(count));
    }
    void releaseAllParticles() override
    {
        std::fill(valid_.begin(), valid_.end(), 0u);
        range_ = 0;
        owner.log("ParticleFluid::releaseAllParticles", name);
    }
    ParticleReadData lockRead() override
    {
        owner.log("ParticleFluid::lockRead", name);
        return ParticleReadData{range_, valid_.data(), positions_.data(), velocities_.data()};
    }
    void unlock() override { owner.log("ParticleFluid::unlock", name); }

private:
    static std::uint32_t index(const ParticleCreation& c, std::uint32_t i)
    {
        std::uint32_t value;
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(c.indices) + std::size_t(i) * c.indexStride,
                    sizeof value);
        return value;
    }
    static V3 element(const V3* base, std::uint32_t stride, std::uint32_t i)
    {
        V3 value;
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(base) + std::size_t(i) * stride, sizeof value);
        return value;
    }

    std::uint32_t max_;
    std::uint32_t range_ = 0;
    std::vector<std::uint32_t> valid_;
    std::vector<V3> positions_;
    std::vector<V3> velocities_;
};


} // namespace qz::platform::phys::recording
