#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/component/RootMotionFrame.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal.h"

#include <cstdint>
#include <vector>

namespace qz::engine::component {

/// The interface of the component that plays a model's animation state machine. Siblings
/// switch contexts and parameters, hand over absolute root-motion targets and listen to its
/// signals; a signal going with the component cuts its remaining connections.
class AbstractAnimationComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAnimationComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    virtual bool hasContext(const qz::string::DynamicString& context) = 0;
    virtual bool isContextSet(const qz::string::DynamicString& context) const = 0;
    virtual void setContext(const qz::string::DynamicString& context, bool on) = 0;
    virtual void enableContextOnce(const qz::string::DynamicString& context) = 0;
    virtual void setParameter(const qz::string::DynamicString& parameter, float value) = 0;
    virtual void setParameterForNextAnimation(const qz::string::DynamicString& parameter, float value) = 0;
    virtual void setAbsoluteRootMotionPositionForNextAnimation(const qz::math::VC3& position) = 0;
    virtual void setAbsoluteRootMotionRotationForNextAnimation(const qz::math::QUAT& rotation) = 0;
    virtual void sendAbsoluteRootMotionPositionToAll(const qz::math::VC3& position) = 0;
    virtual void sendAbsoluteRootMotionRotationToAll(const qz::math::QUAT& rotation) = 0;
    virtual const char* getCurrentStateName() const = 0;
    virtual std::int32_t getNumCurrentContexts() const = 0;
    /// Stores the name at index in context and answers it; the empty name for an index out
    /// of range.
    virtual const qz::string::DynamicString& getCurrentContext(qz::string::DynamicString& context,
                                                               std::int32_t index) const = 0;
    /// Appends the states of the current animation layers.
    virtual void collectCurrentAnimationStates(std::vector<qz::string::DynamicString>& states) const = 0;
    virtual void setSpeedFactor(float factor) = 0;
    virtual float getSpeedFactor() const = 0;
    virtual void resetLayerStates() = 0;
    virtual qz::string::DynamicString getDefaultContext() const = 0;

    /// After the animation has been updated for rendering.
    qz::util::Signal<void()> animationUpdatedSignal;
    /// Once per animation step with the step's root motion.
    qz::util::Signal<void(RootMotionFrame&)> rootMotionSignal;
    /// The name of each "anim" event marker playback passes.
    qz::util::Signal<void(const qz::string::DynamicString&)> animationEventSignal;
    /// The name of each "audio" event marker playback passes.
    qz::util::Signal<void(const qz::string::DynamicString&)> audioEventSignal;
    /// Further named markers, as the implementation reports them.
    qz::util::Signal<void(const qz::string::DynamicString&)> namedEventSignal;
};

} // namespace qz::engine::component
