#pragma once

#include "qz/engine/component/AbstractAreaComponent.h"
#include "qz/engine/component/AbstractAreaHandlingComponent.h"

#ifndef QZ_AREA_TEST_PARTS_WITHOUT_NODES
#include "../base/filter/FilterTestNodes.h"
#endif

#include <string>
#include <vector>

namespace qz::engine::component::test {

/// An area whose overlaps the test scripts: enter and exit fire its signals directly.
/// Parts gives the tree-node answers (the tests' node parts, or the benchmark's own).
template <typename Parts>
class BasicScriptedArea : public Parts
{
public:
    using VC3 = AbstractAreaComponent::VC3;
    using QUAT = AbstractAreaComponent::QUAT;
    using UH = AbstractAreaComponent::UH;
    using BitSet = AbstractAreaComponent::BitSet;
    using AreaMode = AbstractAreaComponent::AreaMode;

    const VC3& getGlobalPosition() const override { return position; }
    const QUAT& getGlobalRotation() const override { return rotation; }
    const VC3& getPosition() override { return position; }
    void setPosition(const VC3& value) override { position = value; }
    const QUAT& getRotation() override { return rotation; }
    void setRotation(const QUAT& value) override { rotation = value; }
    qz::area::AreaGroup getGroup() const override { return group; }
    void setGroupImpl(qz::area::AreaGroup value) override { group = value; }
    AreaMode getMode() const override { return AbstractAreaComponent::computeAreaMode(listenMask, notifyMask); }
    void setMode(AreaMode) override {}
    const BitSet& getListenMask() const override { return listenMask; }
    void setListenMaskImpl(const BitSet& mask) override { listenMask = mask; }
    const BitSet& getNotifyMask() const override { return notifyMask; }
    void setNotifyMaskImpl(const BitSet& mask) override { notifyMask = mask; }
    bool isEnabled() const override { return enabled; }
    void setEnabledImpl(bool value) override
    {
        enabled = value;
        this->enabledChangedSignal.emit(value);
    }
    bool intersectRay(const VC3&, const VC3&, float, float&) override { return false; }
    qz::container::Vector<UH>& getEnteredAreas(qz::container::Vector<UH>& out) override { return out; }
    qz::container::Vector<UH>& getEnteringAreas(qz::container::Vector<UH>& out) override { return out; }
    bool usesTransformComponentFromFinalOwner() override { return false; }
    bool isInAreaScene() override { return true; }
    void resetOverlaps() override {}
    void onPropertyChanged(std::int32_t) override { ++propertyChanges; }

    void enter(AbstractAreaComponent& other) { this->enterSignal.emit(AreaEvent{this, &other}); }
    void exit(AbstractAreaComponent& other) { this->exitSignal.emit(AreaEvent{this, &other}); }

    VC3 position;
    QUAT rotation{0.0f, 0.0f, 0.0f, 1.0f};
    qz::area::AreaGroup group = qz::area::AreaGroup(1);
    BitSet listenMask;
    BitSet notifyMask;
    bool enabled = true;
    int propertyChanges = 0;
};

#ifndef QZ_AREA_TEST_PARTS_WITHOUT_NODES
using ScriptedArea = BasicScriptedArea<base::filter::test::TestInstanceParts<AbstractAreaComponent>>;

/// A handler that records what it is told, as "enter 2" or "exit 1" (the other area's
/// x position names it).
class RecordingAreaHandler : public base::filter::test::TestInstanceParts<AbstractAreaHandlingComponent>
{
public:
    void onAreaEnter(const AreaEvent& event) override { record("enter", event); }
    void onAreaExit(const AreaEvent& event) override { record("exit", event); }
    void onPropertyChanged(std::int32_t) override {}

    void record(const char* what, const AreaEvent& event)
    {
        calls.push_back(std::string(what) + " " +
                        std::to_string(static_cast<int>(static_cast<ScriptedArea*>(event.otherArea)->position.x)));
    }

    std::vector<std::string> calls;
};
#endif

} // namespace qz::engine::component::test
