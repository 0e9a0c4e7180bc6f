#pragma once

#include "qz/engine/component/AbstractAnimationComponent.h"
#include "qz/engine/component/AbstractControllerComponent.h"
#include "qz/engine/component/AbstractStateComponent.h"

#include "../base/filter/FilterTestNodes.h"

#include <string>
#include <vector>

namespace qz::engine::component::test {

/// An animation component that plays nothing: the interface's operations answer neutral values.
class AnimationDouble final : public base::filter::test::TestInstanceParts<AbstractAnimationComponent>
{
public:
    bool hasContext(const qz::string::DynamicString&) override { return false; }
    bool isContextSet(const qz::string::DynamicString&) const override { return false; }
    void setContext(const qz::string::DynamicString&, bool) override {}
    void enableContextOnce(const qz::string::DynamicString&) override {}
    void setParameter(const qz::string::DynamicString&, float) override {}
    void setParameterForNextAnimation(const qz::string::DynamicString&, float) override {}
    void setAbsoluteRootMotionPositionForNextAnimation(const qz::math::VC3&) override {}
    void setAbsoluteRootMotionRotationForNextAnimation(const qz::math::QUAT&) override {}
    void sendAbsoluteRootMotionPositionToAll(const qz::math::VC3&) override {}
    void sendAbsoluteRootMotionRotationToAll(const qz::math::QUAT&) override {}
    const char* getCurrentStateName() const override { return ""; }
    std::int32_t getNumCurrentContexts() const override { return 0; }
    const qz::string::DynamicString& getCurrentContext(qz::string::DynamicString& context, std::int32_t) const override
    {
        context = qz::string::DynamicString();
        return context;
    }
    void collectCurrentAnimationStates(std::vector<qz::string::DynamicString>&) const override {}
    void setSpeedFactor(float factor) override { speedFactor = factor; }
    float getSpeedFactor() const override { return speedFactor; }
    void resetLayerStates() override {}
    qz::string::DynamicString getDefaultContext() const override { return {}; }
    void onPropertyChanged(std::int32_t) override {}

    float speedFactor = 1.0f;
};

/// A state component that records the calls made to it.
class StateDouble final : public base::filter::test::TestInstanceParts<AbstractStateComponent>
{
public:
    std::int32_t doCommonStateCall(const qz::string::DynamicString& name) override
    {
        calls.push_back(std::string("common:") + name.getChars());
        return 0;
    }
    void doStateCallFromLua(const qz::string::DynamicString& name) override
    {
        calls.push_back(std::string("state:") + name.getChars());
    }
    void tryStateCall(const char*) override {}
    void delayedStateCall(const qz::string::DynamicString&, std::int32_t) override {}
    void delayedStateCallWithoutDelayCorrection(const qz::string::DynamicString&, std::int32_t) override {}
    void delayedCommonStateCall(const qz::string::DynamicString&, std::int32_t) override {}
    void changeState(const qz::string::DynamicString&) override {}
    qz::string::DynamicString getCurrentState() override { return {}; }
    void cancelAllEvents() override {}
    void delayedChangeState(const qz::string::DynamicString&, std::int32_t) override {}
    bool doesStateExist(const qz::string::DynamicString&) override { return false; }
    base::objectbase::IObject* findStateCollection(const qz::string::DynamicString&) override { return nullptr; }
    void sendGlobalCallToAll(const char*, const char*, std::int32_t) override {}
    void setCurrentStateIndex(std::int32_t index) override
    {
        indexWrites.push_back(index);
        AbstractStateComponent::setCurrentStateIndex(index);
    }
    void onPropertyChanged(std::int32_t index) override { changedProperties.push_back(index); }

    std::vector<std::string> calls;
    std::vector<std::int32_t> indexWrites;
    std::vector<std::int32_t> changedProperties;
};

/// A controller that records its state calls as "state:Name" and "common:Name".
class ControllerDouble final : public base::filter::test::TestInstanceParts<AbstractControllerComponent>
{
public:
    explicit ControllerDouble(ControllerType type = ControllerTypeInvalid) { m_controllerType = type; }

    bool shouldValidateStateCalls() override { return false; }
    void doCommonStateCall(const qz::string::DynamicString& name) override
    {
        calls.push_back(std::string("common:") + name.getChars());
    }
    void doStateCall(const qz::string::DynamicString& name) override
    {
        calls.push_back(std::string("state:") + name.getChars());
    }
    bool isControllerEnabled() override { return enabled; }
    bool isControllerActive() override { return true; }
    bool isPlayerControlled() override { return true; }
    void onPropertyChanged(std::int32_t index) override { changedProperties.push_back(index); }

    bool enabled = true;
    std::vector<std::string> calls;
    std::vector<std::int32_t> changedProperties;
};

} // namespace qz::engine::component::test
