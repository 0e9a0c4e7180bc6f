#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of an instance's physics body. Only what the editor's filters ask of a
/// body is here.
class AbstractPhysicsComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPhysicsComponent, qz::engine::base::ComponentBase)

public:
    /// The size class a body's shapes are marked with for containment filtering.
    enum class Containment : std::int32_t
    {
        ContainmentNone,
        ContainmentAutoFit,
        ContainmentSmall,
        ContainmentMedium,
        ContainmentLarge,
    };
    /// The 32 collision groups; 31 is the group a disabled body collides as.
    enum class CollisionGroup : std::int32_t
    {
    };
    /// The 32 dominance groups.
    enum class DominanceGroup : std::int32_t
    {
    };

    using ComponentBase::ComponentBase;

    /// Whether the body is simulated (its actor type is dynamic); static and kinematic
    /// bodies answer false.
    virtual bool isDynamic() const = 0;
};

} // namespace qz::engine::component

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::Containment>
{
    static constexpr const char* NAME = "Containment";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"ContainmentNone", "ContainmentAutoFit", "ContainmentSmall",
                                                  "ContainmentMedium", "ContainmentLarge"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>
{
    static constexpr const char* NAME = "CollisionGroup";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"CollisionGroup0", "CollisionGroup1", "CollisionGroup2", "CollisionGroup3", "CollisionGroup4", "CollisionGroup5", "CollisionGroup6", "CollisionGroup7", "CollisionGroup8", "CollisionGroup9", "CollisionGroup10", "CollisionGroup11", "CollisionGroup12", "CollisionGroup13", "CollisionGroup14", "CollisionGroup15", "CollisionGroup16", "CollisionGroup17", "CollisionGroup18", "CollisionGroup19", "CollisionGroup20", "CollisionGroup21", "CollisionGroup22", "CollisionGroup23", "CollisionGroup24", "CollisionGroup25", "CollisionGroup26", "CollisionGroup27", "CollisionGroup28", "CollisionGroup29", "CollisionGroup30", "CollisionGroupDisabled"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractPhysicsComponent::DominanceGroup>
{
    static constexpr const char* NAME = "DominanceGroup";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractPhysicsComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"DominanceGroup0", "DominanceGroup1", "DominanceGroup2", "DominanceGroup3", "DominanceGroup4", "DominanceGroup5", "DominanceGroup6", "DominanceGroup7", "DominanceGroup8", "DominanceGroup9", "DominanceGroup10", "DominanceGroup11", "DominanceGroup12", "DominanceGroup13", "DominanceGroup14", "DominanceGroup15", "DominanceGroup16", "DominanceGroup17", "DominanceGroup18", "DominanceGroup19", "DominanceGroup20", "DominanceGroup21", "DominanceGroup22", "DominanceGroup23", "DominanceGroup24", "DominanceGroup25", "DominanceGroup26", "DominanceGroup27", "DominanceGroup28", "DominanceGroup29", "DominanceGroup30", "DominanceGroup31"};
};
