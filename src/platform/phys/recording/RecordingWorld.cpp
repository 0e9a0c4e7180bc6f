#include "platform/phys/recording/RecordingWorld.h"

namespace qz::platform::phys::recording {

RecControllerManager::~RecControllerManager()
{
    while (!controllers_.empty()) {
        delete controllers_.back();
    }
}

Controller* RecControllerManager::create(const ControllerDesc& desc)
{
    RecController* controller = nullptr;
    if (!owner.state->fails("ControllerManager::create")) {
        controller = new RecController(owner, *this, desc);
        controller->name = owner.state->nextName("controller");
        controllers_.push_back(controller);
        world_.add(*controller->actor());
    }
    owner.log("ControllerManager::create",
              name + " kind=" + std::to_string(int(desc.kind)) + " at=" + text(desc.position) +
                  " step=" + text(desc.stepOffset) + " slope=" + text(desc.slopeLimit),
              controller != nullptr ? controller->name : "failed");
    return controller;
}

} // namespace qz::platform::phys::recording
