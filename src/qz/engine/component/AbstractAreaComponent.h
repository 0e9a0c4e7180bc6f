#pragma once

#include "qz/area/AreaGroup.h"
#include "qz/container/BitSet.h"
#include "qz/container/Vector.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

class AbstractAreaComponent;

/// One side of an overlap of two areas, as the area whose signal fires reports it.
struct AreaEvent
{
    AbstractAreaComponent* area = nullptr;
    AbstractAreaComponent* otherArea = nullptr;

    friend bool operator==(const AreaEvent& a, const AreaEvent& b)
    {
        return a.area == b.area && a.otherArea == b.otherArea;
    }

    /// The bare script class "AreaEvent": scripts get events as const objects of it.
    static qz::script::ScriptClass& getScriptClass();
};

/// The interface of every area volume: a region of space told when other areas start or
/// stop overlapping it. Which pairs count is set by the group and the listen and notify
/// masks: A notifies B when both are enabled, differ, A's notify mask and B's listen mask
/// share a bit and the volumes overlap.
class AbstractAreaComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAreaComponent, qz::engine::base::ComponentBase)

public:
    using VC3 = qz::math::VC3;
    using QUAT = qz::math::QUAT;
    using UH = qz::engine::base::handle::UH;
    using BitSet = qz::container::BitSet;

    /// The role the two masks give an area; derived, never stored.
    enum AreaMode : std::int32_t
    {
        AreaModePureArea,
        AreaModePureNotifier,
        AreaModeMaskedArea,
        AreaModeMaskedNotifier,
        AreaModeAllEncompassing,
        AreaModeInactive,
        AreaModeMixed,
    };

    AbstractAreaComponent();
    ~AbstractAreaComponent() override;

    /// The mode of an area with these masks (all bits, none, or some of each mask's type).
    static AreaMode computeAreaMode(const BitSet& listenMask, const BitSet& notifyMask);

    /// Sets "Enabled" through the property on every area among root's components and,
    /// recursively, their components (not child instances) whose value differs. reason is
    /// a note for debugging only.
    static void setAreaComponentsEnabled(bool enabled, const char* reason, qz::engine::base::InstanceBase* root);

    virtual const VC3& getGlobalPosition() const = 0;
    virtual const QUAT& getGlobalRotation() const = 0;
    virtual const VC3& getPosition() = 0;
    virtual void setPosition(const VC3& position) = 0;
    virtual const QUAT& getRotation() = 0;
    virtual void setRotation(const QUAT& rotation) = 0;
    virtual qz::area::AreaGroup getGroup() const = 0;
    virtual void setGroupImpl(qz::area::AreaGroup group) = 0;
    virtual AreaMode getMode() const = 0;
    /// The setter of the read-only "Mode"; implementations ignore it.
    virtual void setMode(AreaMode mode) = 0;
    virtual const BitSet& getListenMask() const = 0;
    virtual void setListenMaskImpl(const BitSet& mask) = 0;
    virtual const BitSet& getNotifyMask() const = 0;
    virtual void setNotifyMaskImpl(const BitSet& mask) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabledImpl(bool enabled) = 0;
    /// True, with the distance, when the ray meets the volume within maximumDistance.
    virtual bool intersectRay(const VC3& origin, const VC3& direction, float maximumDistance,
                              float& distance) = 0;
    /// The areas this area has entered.
    virtual qz::container::Vector<UH>& getEnteredAreas(qz::container::Vector<UH>& out) = 0;
    /// The areas that have entered this area and not left.
    virtual qz::container::Vector<UH>& getEnteringAreas(qz::container::Vector<UH>& out) = 0;
    virtual bool usesTransformComponentFromFinalOwner() = 0;
    virtual bool isInAreaScene() = 0;
    /// Ends every pairing in which this area has entered another and registers it anew.
    virtual void resetOverlaps() = 0;

    // Cached setters: through the property, so a change by code is reported like an edit.
    void setGroup(qz::area::AreaGroup group);
    void setListenMask(const BitSet& mask);
    void setNotifyMask(const BitSet& mask);
    void setEnabled(bool enabled);

    /// Copies for scripts: a script keeping the value must not hold a reference into an area.
    VC3 getGlobalPositionCopy() const { return getGlobalPosition(); }
    QUAT getGlobalRotationCopy() const { return getGlobalRotation(); }

    qz::util::Signal1<void, const AreaEvent&> enterSignal;
    qz::util::Signal1<void, const AreaEvent&> exitSignal;
    /// Fired by the implementation with the new value whenever "Enabled" changes.
    qz::util::Signal<void(bool)> enabledChangedSignal;
};

} // namespace qz::engine::component

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::AbstractAreaComponent::AreaMode>
{
    static constexpr const char* NAME = "AreaMode";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "AbstractAreaComponent", ""};
    static constexpr const char* VALUE_NAMES[] = {"AreaModePureArea",        "AreaModePureNotifier",
                                                  "AreaModeMaskedArea",      "AreaModeMaskedNotifier",
                                                  "AreaModeAllEncompassing", "AreaModeInactive",
                                                  "AreaModeMixed"};
};
