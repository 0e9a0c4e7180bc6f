#include "platform/phys/RecordingPhysics.h"

#include "platform/phys/recording/RecordingSdk.h"
#include "platform/phys/recording/RecordingWorld.h"

namespace qz::platform::phys {

using recording::RecSdk;
using recording::RecWorld;
using recording::State;
using recording::text;

RecordingPhysics::Contacts::Contacts(std::vector<ContactPoint> from)
    : points(std::move(from)), maxImpulses(points.size(), -1.0f), ignored(points.size(), false)
{
}

std::uint32_t RecordingPhysics::Contacts::size() const
{
    return std::uint32_t(points.size());
}

ContactPoint RecordingPhysics::Contacts::point(std::uint32_t i) const
{
    return i < points.size() ? points[i] : ContactPoint{};
}

void RecordingPhysics::Contacts::setMaxImpulse(std::uint32_t i, float maxImpulse)
{
    if (i < points.size()) {
        maxImpulses[i] = maxImpulse;
    }
}

void RecordingPhysics::Contacts::ignore(std::uint32_t i)
{
    if (i < points.size()) {
        ignored[i] = true;
    }
}

RecordingPhysics::RecordingPhysics() : state_(std::make_shared<State>()) {}

RecordingPhysics::~RecordingPhysics() = default;

Sdk* RecordingPhysics::createSdk(ErrorSink*, TaskDispatcher* dispatcher)
{
    RecSdk* sdk = nullptr;
    if (!state_->fails("Sdk::create")) {
        sdk = new RecSdk(state_, state_->nextName("sdk"));
    }
    state_->log("Sdk::create", std::string("workers=") + (dispatcher != nullptr ? std::to_string(dispatcher->workerCount()) : "none"),
                sdk != nullptr ? "sdk" : "failed");
    return sdk;
}

std::vector<std::string> RecordingPhysics::log() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

void RecordingPhysics::clearLog()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines.clear();
}

void RecordingPhysics::failNext(const std::string& operation, int count)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->failures[operation] += count;
}

RecordingPhysics::StepScript& RecordingPhysics::script(World& world, std::uint32_t step)
{
    return dynamic_cast<RecWorld&>(world).script(step);
}

void RecordingPhysics::scriptControllerFlags(Controller& controller, std::vector<std::uint8_t> flags)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->controllerFlags[&controller] = std::move(flags);
}

void RecordingPhysics::setGeometryOverlap(bool overlapping)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->geometryOverlap = overlapping;
}

bool RecordingPhysics::runModifiers(World& world, ModifiablePair* pairs, std::uint32_t count)
{
    auto& rec = dynamic_cast<RecWorld&>(world);
    ContactModifyHook* hook = rec.hook();
    state_->log("World::runModifiers", rec.name + " " + std::to_string(count), text(hook != nullptr));
    if (hook == nullptr) {
        return false;
    }
    hook->modify(pairs, count);
    return true;
}

} // namespace qz::platform::phys
