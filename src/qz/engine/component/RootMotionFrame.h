#pragma once

#include "qz/math/Vec3.h"

namespace qz::engine::component {

/// The root motion of one animation step, filled by the animation implementation and handed
/// by reference to the listeners of `AbstractAnimationComponent::rootMotionSignal`, which may
/// change it for the listeners after them.
struct RootMotionFrame
{
    /// The step's translation; consumers add it to their own motion.
    qz::math::VC3 translation{0.0f, 0.0f, 0.0f};
    /// The step's absolute position, taken over by consumers when weight is above 0.
    qz::math::VC3 absolutePosition{0.0f, 0.0f, 0.0f};
    float weight = 0.0f;
};

} // namespace qz::engine::component
