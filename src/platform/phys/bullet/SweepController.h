#pragma once

#include "platform/phys/Controller.h"

#include <vector>

namespace qz::platform::phys {
class World;
}

namespace qz::platform::phys::bullet {

class SweepControllerManager;

/// The controller managers of one world. The world ends them before itself, so no controller
/// outlives the world it moves in.
class ControllerManagers
{
public:
    ControllerManagers() = default;
    ControllerManagers(const ControllerManagers&) = delete;
    ControllerManagers& operator=(const ControllerManagers&) = delete;
    ~ControllerManagers() { releaseAll(); }

    ControllerManager* create(World& world);
    /// Releases every manager still open, with its controllers.
    void releaseAll();
    void forget(SweepControllerManager* manager);

private:
    std::vector<SweepControllerManager*> managers_;
};

} // namespace qz::platform::phys::bullet
