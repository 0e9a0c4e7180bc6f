#pragma once

#include "platform/phys/EngineHooks.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::platform::phys {

class Controller;

/// The test back end: no dynamics, every call logged in order as one line
/// ("Class::method - arguments -> result"), and what a simulation would report scripted per
/// step. Objects are named by kind and number in the log ("actor#2", "shape#5").
class RecordingPhysics : public Backend
{
public:
    /// One scripted contact report: a header and its pairs, each with its points.
    struct ScriptedContact
    {
        ContactHeader header;
        struct Pair
        {
            Shape* shape0 = nullptr;
            Shape* shape1 = nullptr;
            std::uint16_t events = 0;
            std::vector<ContactPoint> points;
        };
        std::vector<Pair> pairs;
    };

    /// What step n of a world reports at its fetchResults. Query hits answer the queries
    /// made after that fetch (step 0's before any step).
    struct StepScript
    {
        std::vector<ScriptedContact> contacts;
        std::vector<TriggerPair> triggers;
        std::vector<Joint*> breaks;
        std::vector<Actor*> wakes;
        std::vector<Actor*> sleeps;
        std::vector<Actor*> activeActors;
        std::vector<QueryHit> rayHits;
        std::vector<QueryHit> sweepHits;
        std::vector<QueryHit> overlapHits;
    };

    /// Contacts a test hands to runModifiers; records what the hook changed.
    class Contacts : public ContactSet
    {
    public:
        explicit Contacts(std::vector<ContactPoint> points);
        std::uint32_t size() const override;
        ContactPoint point(std::uint32_t i) const override;
        void setMaxImpulse(std::uint32_t i, float maxImpulse) override;
        void ignore(std::uint32_t i) override;
        void setInverseMassScale0(float scale) override { massScale0 = scale; }
        void setInverseMassScale1(float scale) override { massScale1 = scale; }
        void setInverseInertiaScale0(float scale) override { inertiaScale0 = scale; }
        void setInverseInertiaScale1(float scale) override { inertiaScale1 = scale; }

        std::vector<ContactPoint> points;
        /// Per point: its bound (negative: none) and whether it was ignored.
        std::vector<float> maxImpulses;
        std::vector<bool> ignored;
        float massScale0 = 1.0f;
        float massScale1 = 1.0f;
        float inertiaScale0 = 1.0f;
        float inertiaScale1 = 1.0f;
    };

    RecordingPhysics();
    ~RecordingPhysics() override;

    Sdk* createSdk(ErrorSink* errors, TaskDispatcher* dispatcher) override;

    std::vector<std::string> log() const;
    void clearLog();

    /// The next count calls of the operation ("Sdk::createStatic") fail: they do nothing and
    /// answer null or false (logged with "-> failed").
    void failNext(const std::string& operation, int count = 1);

    /// The script of step n of the world (n counts simulate calls from 1).
    StepScript& script(World& world, std::uint32_t step);
    /// What the controller's next moves answer, in order; 0 after the last.
    void scriptControllerFlags(Controller& controller, std::vector<std::uint8_t> flags);
    /// What Sdk::overlap answers.
    void setGeometryOverlap(bool overlapping);
    /// Hands the pairs to the world's contact-modify hook on the calling thread (the step's
    /// thread in a real back end); false when the world has no hook.
    bool runModifiers(World& world, ModifiablePair* pairs, std::uint32_t count);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace qz::platform::phys
