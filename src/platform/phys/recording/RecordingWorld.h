#pragma once

#include "platform/phys/Controller.h"
#include "platform/phys/World.h"
#include "platform/phys/recording/RecordingActors.h"
#include "platform/phys/recording/RecordingJoints.h"

#include <map>

namespace qz::platform::phys::recording {

class RecController;

class RecControllerManager final : public ControllerManager, public Owned
{
public:
    RecControllerManager(RecSdk& sdk, RecWorld& world) : Owned(sdk), world_(world) {}
    ~RecControllerManager() override;
    Controller* create(const ControllerDesc& desc) override;
    void release() override
    {
        owner.log("ControllerManager::release", name);
        delete this;
    }

    RecWorld& world_;
    std::vector<RecController*> controllers_;
};

class RecController final : public Controller, public Owned
{
public:
    RecController(RecSdk& sdk, RecControllerManager& manager, const ControllerDesc& desc)
        : Owned(sdk), manager_(&manager), position_(desc.position)
    {
        actor_ = new RecBody(sdk, Pose{Rot{}, V3{float(desc.position.x), float(desc.position.y),
                                                 float(desc.position.z)}},
                             true, 1.0f);
        actor_->name = sdk.state->nextName("actor");
        actor_->controller_ = this;
    }
    ~RecController() override
    {
        if (manager_ != nullptr) {
            auto& list = manager_->controllers_;
            list.erase(std::find(list.begin(), list.end(), this));
        }
        if (actor_ != nullptr) {
            actor_->controller_ = nullptr;
            delete actor_;
        }
        std::lock_guard<std::mutex> lock(owner.state->mutex);
        owner.state->controllerFlags.erase(this);
    }
    void actorGone() { actor_ = nullptr; }
    std::uint8_t move(const V3& displacement, float minDistance, float elapsed, const ControllerFilter& filter) override
    {
        position_.x += displacement.x;
        position_.y += displacement.y;
        position_.z += displacement.z;
        const std::uint8_t flags = owner.state->nextControllerFlags(this);
        owner.log("Controller::move", name + " " + text(displacement) + " min=" + text(minDistance) +
                                          " dt=" + text(elapsed) + " words=" + text(filter.words) +
                                          " flags=" + std::to_string(filter.flags),
                  std::to_string(flags));
        return flags;
    }
    DoubleV3 position() const override
    {
        owner.log("Controller::position", name, text(position_));
        return position_;
    }
    bool setPosition(const DoubleV3& position) override
    {
        position_ = position;
        owner.log("Controller::setPosition", name + " " + text(position), "true");
        return true;
    }
    void setStepOffset(float offset) override { owner.log("Controller::setStepOffset", name + " " + text(offset)); }
    void setUpDirection(const V3& up) override { owner.log("Controller::setUpDirection", name + " " + text(up)); }
    Actor* actor() const override { return actor_; }
    void release() override
    {
        owner.log("Controller::release", name);
        delete this;
    }

    RecControllerManager* manager_;

private:
    DoubleV3 position_;
    RecBody* actor_ = nullptr;
};

class RecWorld final : public World, public Owned
{
public:
    RecWorld(RecSdk& sdk, const WorldDesc& desc) : Owned(sdk), desc_(desc) {}
    ~RecWorld() override
    {
        while (!actors_.empty()) {
            delete actors_.back();
        }
    }

    Sdk& sdk() const override { return owner; }
    void add(Actor& actor) override
    {
        auto& rec = dynamic_cast<RecActorBase&>(actor);
        const bool ok = rec.world_ == nullptr;
        if (ok) {
            rec.world_ = this;
            actors_.push_back(&rec);
        }
        owner.log("World::add", name + " " + rec.name, text(ok));
    }
    void remove(Actor& actor) override
    {
        auto& rec = dynamic_cast<RecActorBase&>(actor);
        owner.log("World::remove", name + " " + rec.name);
        forget(rec);
    }
    void forget(RecActorBase& rec)
    {
        auto found = std::find(actors_.begin(), actors_.end(), &rec);
        if (found != actors_.end()) {
            actors_.erase(found);
            rec.world_ = nullptr;
        }
    }
    void simulate(float dt) override
    {
        running_ = true;
        ++step_;
        owner.log("World::simulate", name + " " + text(dt) + " step=" + std::to_string(step_));
    }
    bool fetchResults(bool block) override
    {
        const bool ok = running_;
        owner.log("World::fetchResults", name + " block=" + text(block), text(ok));
        if (!ok) {
            return false;
        }
        running_ = false;
        fetched_ = step_;
        deliver(scripts_[step_]);
        return true;
    }
    std::uint32_t activeActors(Actor** buffer, std::uint32_t capacity) const override
    {
        const std::uint32_t n = copy(current().activeActors, buffer, capacity);
        owner.log("World::activeActors", name + " " + std::to_string(capacity), std::to_string(n));
        return n;
    }
    std::uint32_t actorCount(std::uint8_t mask) const override
    {
        std::uint32_t n = 0;
        for (RecActorBase* actor : actors_) {
            n += (std::uint8_t(asActor(actor)->kind()) & mask) != 0 ? 1 : 0;
        }
        owner.log("World::actorCount", name + " " + std::to_string(mask), std::to_string(n));
        return n;
    }
    std::uint32_t actors(std::uint8_t mask, Actor** buffer, std::uint32_t capacity,
                         std::uint32_t start) const override
    {
        std::vector<Actor*> chosen;
        for (RecActorBase* actor : actors_) {
            if ((std::uint8_t(asActor(actor)->kind()) & mask) != 0) {
                chosen.push_back(asActor(actor));
            }
        }
        const std::uint32_t n = copy(chosen, buffer, capacity, start);
        owner.log("World::actors", name + " " + std::to_string(mask) + " " + std::to_string(capacity) + " " +
                                       std::to_string(start),
                  std::to_string(n));
        return n;
    }
    std::uint32_t constraintCount() const override
    {
        const auto n = std::uint32_t(joints().size());
        owner.log("World::constraintCount", name, std::to_string(n));
        return n;
    }
    std::uint32_t constraints(Joint** buffer, std::uint32_t capacity, std::uint32_t start) const override
    {
        const std::uint32_t n = copy(joints(), buffer, capacity, start);
        owner.log("World::constraints", name + " " + std::to_string(capacity) + " " + std::to_string(start),
                  std::to_string(n));
        return n;
    }
    std::uint32_t raycast(const V3& origin, const V3& direction, float distance, std::uint16_t hitFlags,
                          const QueryFilter& filter, QueryFilterHook*, QueryHit* buffer,
                          std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().rayHits, buffer, capacity);
        owner.log("World::raycast", name + " " + text(origin) + " " + text(direction) + " " + text(distance) +
                                        " hit=" + std::to_string(hitFlags) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    std::uint32_t sweep(const Geometry& geometry, const Pose& pose, const V3& direction, float distance,
                        std::uint16_t hitFlags, const QueryFilter& filter, QueryFilterHook*, QueryHit* buffer,
                        std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().sweepHits, buffer, capacity);
        owner.log("World::sweep", name + " " + text(geometry) + " " + text(pose) + " " + text(direction) + " " +
                                      text(distance) + " hit=" + std::to_string(hitFlags) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    std::uint32_t overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter, QueryFilterHook*,
                          QueryHit* buffer, std::uint32_t capacity) override
    {
        const std::uint32_t n = copy(current().overlapHits, buffer, capacity);
        owner.log("World::overlap", name + " " + text(geometry) + " " + text(pose) + " " + filterText(filter),
                  std::to_string(n));
        return n;
    }
    void setGravity(const V3& gravity) override
    {
        desc_.gravity = gravity;
        owner.log("World::setGravity", name + " " + text(gravity));
    }
    V3 gravity() const override
    {
        owner.log("World::gravity", name, text(desc_.gravity));
        return desc_.gravity;
    }
    void setVisualisation(std::uint32_t parameter, float value) override
    {
        owner.log("World::setVisualisation", name + " " + std::to_string(parameter) + " " + text(value));
    }
    void setCullingBox(const Bounds& box) override
    {
        owner.log("World::setCullingBox", name + " " + text(box.min) + " " + text(box.max));
    }
    DebugOutput debugOutput() const override
    {
        owner.log("World::debugOutput", name, "0 0");
        return DebugOutput{};
    }
    ControllerManager* createControllerManager() override
    {
        RecControllerManager* manager = nullptr;
        if (!owner.state->fails("World::createControllerManager")) {
            manager = new RecControllerManager(owner, *this);
            manager->name = owner.state->nextName("controllers");
        }
        owner.log("World::createControllerManager", name, manager != nullptr ? manager->name : "failed");
        return manager;
    }
    void release() override
    {
        owner.log("World::release", name);
        delete this;
    }

    RecordingPhysics::StepScript& script(std::uint32_t step) { return scripts_[step]; }
    ContactModifyHook* hook() const { return desc_.contactModifyHook; }

private:
    static Actor* asActor(RecActorBase* actor) { return actor->self_; }

    template <typename T>
    static std::uint32_t copy(const std::vector<T*>& from, T** buffer, std::uint32_t capacity,
                              std::uint32_t start = 0)
    {
        std::uint32_t n = 0;
        for (std::size_t i = start; i < from.size() && n < capacity; ++i) {
            buffer[n++] = from[i];
        }
        return n;
    }
    static std::uint32_t copy(const std::vector<QueryHit>& from, QueryHit* buffer, std::uint32_t capacity)
    {
        const std::uint32_t n = std::min<std::uint32_t>(capacity, std::uint32_t(from.size()));
        std::copy(from.begin(), from.begin() + n, buffer);
        return n;
    }
    static std::string filterText(const QueryFilter& filter)
    {
        return "filter=" + text(filter.words) + "/" + std::to_string(filter.flags);
    }

    /// The joints whose actors are in this world.
    std::vector<Joint*> joints() const
    {
        std::vector<Joint*> mine;
        for (RecJointBase* joint : owner.joints) {
            Actor* a0 = joint->actors_[0];
            Actor* a1 = joint->actors_[1];
            if ((a0 != nullptr && a0->world() == this) || (a1 != nullptr && a1->world() == this)) {
                mine.push_back(dynamic_cast<Joint*>(joint));
            }
        }
        return mine;
    }

    const RecordingPhysics::StepScript& current() const
    {
        static const RecordingPhysics::StepScript none;
        auto found = scripts_.find(fetched_);
        return found != scripts_.end() ? found->second : none;
    }

    void deliver(const RecordingPhysics::StepScript& script)
    {
        for (Actor* actor : script.wakes) {
            if (auto* rec = dynamic_cast<RecActorBase*>(actor)) {
                rec->sleeping_ = false;
            }
        }
        for (Actor* actor : script.sleeps) {
            if (auto* rec = dynamic_cast<RecActorBase*>(actor)) {
                rec->sleeping_ = true;
            }
        }
        WorldEvents* events = desc_.events;
        if (events == nullptr) {
            return;
        }
        for (const auto& contact : script.contacts) {
            std::vector<ContactPair> pairs;
            for (const auto& pair : contact.pairs) {
                pairs.push_back(ContactPair{pair.shape0, pair.shape1, pair.events, pair.points.data(),
                                            std::uint32_t(pair.points.size())});
            }
            events->onContact(contact.header, pairs.data(), std::uint32_t(pairs.size()));
        }
        if (!script.triggers.empty()) {
            events->onTrigger(script.triggers.data(), std::uint32_t(script.triggers.size()));
        }
        if (!script.breaks.empty()) {
            events->onBreak(script.breaks.data(), std::uint32_t(script.breaks.size()));
        }
        if (!script.wakes.empty()) {
            events->onWake(script.wakes.data(), std::uint32_t(script.wakes.size()));
        }
        if (!script.sleeps.empty()) {
            events->onSleep(script.sleeps.data(), std::uint32_t(script.sleeps.size()));
        }
    }

    WorldDesc desc_;
    std::vector<RecActorBase*> actors_;
    std::map<std::uint32_t, RecordingPhysics::StepScript> scripts_;
    std::uint32_t step_ = 0;
    std::uint32_t fetched_ = 0;
    bool running_ = false;
};

template <typename Interface>
World* RecActor<Interface>::world() const
{
    return world_;
}

} // namespace qz::platform::phys::recording
