#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::engine::component {

/// The interface of components that join two physics bodies: the two jointed components
/// by handle and the joint's switch.
class AbstractJointComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractJointComponent, qz::engine::base::ComponentBase)

public:
    using UH = qz::engine::base::handle::UH;

    using ComponentBase::ComponentBase;

    virtual UH getComponent0() const = 0;
    virtual UH getComponent1() const = 0;
    /// The implementation rebuilds the joint only when the state changes.
    virtual void setEnabledImpl(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    /// A new handle moves the joint from the old body to the new one; the joint is
    /// re-checked in every case.
    virtual void setComponent0Impl(UH component) = 0;
    virtual void setComponent1Impl(UH component) = 0;

    // Through the properties, so the owner hears of the change.
    void setComponent0(UH component);
    void setComponent1(UH component);
    void setEnabled(bool enabled);
};

} // namespace qz::engine::component
