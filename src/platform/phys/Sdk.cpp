#include "platform/phys/Sdk.h"

#include "platform/phys/RecordingPhysics.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/sys/Environment.h"
#include "platform/sys/ServiceSlot.h"

#include <cstring>

namespace qz::platform::phys {

namespace {

/// The program's back end: Recording when QZ_PHYSICS says so, otherwise Bullet.
class ProgramBackend : public Backend
{
public:
    Sdk* createSdk(ErrorSink* errors, TaskDispatcher* dispatcher) override
    {
        const char* choice = qz::platform::sys::nonEmptyVariable(qz::platform::sys::processEnvironment(), "QZ_PHYSICS");
        if (choice != nullptr && std::strcmp(choice, "Recording") == 0) {
            return recording_.createSdk(errors, dispatcher);
        }
        return bullet_.createSdk(errors, dispatcher);
    }

private:
    RecordingPhysics recording_;
    bullet::BulletPhysics bullet_;
};

qz::platform::sys::ServiceSlot<Backend, ProgramBackend> slot;

} // namespace

Sdk* Sdk::create(ErrorSink* errors, TaskDispatcher* dispatcher)
{
    return Backend::current().createSdk(errors, dispatcher);
}

Backend& Backend::current()
{
    return slot.get();
}

void Backend::install(Backend* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::phys
