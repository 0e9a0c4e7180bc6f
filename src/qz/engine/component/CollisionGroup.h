#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::engine::component {

/// The collision group of a physics body's shapes. Group 31 collides with nothing; the
/// game's physics start-up script gives the groups its own names.
enum CollisionGroup : std::int32_t
{
    CollisionGroup0 = 0,
    CollisionGroupDisabled = 31,
};

} // namespace qz::engine::component

namespace qz::engine::base {

/// Scripts name the values engine.component.AbstractPhysicsComponent.CollisionGroup0 ...
template <>
struct EnumDescription<qz::engine::component::CollisionGroup>
{
    static constexpr const char* NAME = "CollisionGroup";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "CollisionGroup0",  "CollisionGroup1",  "CollisionGroup2",  "CollisionGroup3",  "CollisionGroup4",
        "CollisionGroup5",  "CollisionGroup6",  "CollisionGroup7",  "CollisionGroup8",  "CollisionGroup9",
        "CollisionGroup10", "CollisionGroup11", "CollisionGroup12", "CollisionGroup13", "CollisionGroup14",
        "CollisionGroup15", "CollisionGroup16", "CollisionGroup17", "CollisionGroup18", "CollisionGroup19",
        "CollisionGroup20", "CollisionGroup21", "CollisionGroup22", "CollisionGroup23", "CollisionGroup24",
        "CollisionGroup25", "CollisionGroup26", "CollisionGroup27", "CollisionGroup28", "CollisionGroup29",
        "CollisionGroup30", "CollisionGroupDisabled"};
};

} // namespace qz::engine::base
