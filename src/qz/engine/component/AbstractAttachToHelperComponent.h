#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/component/ComponentPropertySetter.h"
#include "qz/math/Matrix.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::component {

/// The interface of a component that keeps its instance attached to a named helper or bone
/// of another instance's model.
class AbstractAttachToHelperComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAttachToHelperComponent, qz::engine::base::ComponentBase)

public:
    using UH = qz::engine::base::handle::UH;
    using DynamicString = qz::string::DynamicString;

    using ComponentBase::ComponentBase;

    /// The local pose of the helper or bone in the parent's model; false when there is none.
    virtual bool getLocalPose(qz::math::Matrix& pose) = 0;
    /// Whether handle may become the parent instance.
    virtual bool acceptsParentInstance(UH handle);
    /// Called after every accepted write of "ParentInstance", even of the same value.
    virtual void onParentInstanceChanged();

    UH getParentInstance() const { return m_parentInstance; }
    const DynamicString& getHelperName() const { return m_helperName; }
    const DynamicString& getBoneName() const { return m_boneName; }
    bool getDisableIfNoParentInstance() const { return m_disableIfNoParentInstance; }
    bool getRotateAttachedModel() const { return m_rotateAttachedModel; }
    bool getScaleAttachedModel() const { return m_scaleAttachedModel; }
    UH getPhysicsComponentTypeToAddIfNoParentInstance() const { return m_physicsComponentTypeToAdd; }

    /// The property setter of "ParentInstance": stores handle only when accepted.
    void setParentInstanceImpl(UH handle);
    void storeHelperName(const DynamicString& name) { m_helperName = name; }
    void storeBoneName(const DynamicString& name) { m_boneName = name; }
    void storeDisableIfNoParentInstance(bool value) { m_disableIfNoParentInstance = value; }
    void storeRotateAttachedModel(bool value) { m_rotateAttachedModel = value; }
    void storeScaleAttachedModel(bool value) { m_scaleAttachedModel = value; }
    void storePhysicsComponentTypeToAddIfNoParentInstance(UH type) { m_physicsComponentTypeToAdd = type; }

    QZ_COMPONENT_PROPERTY_SETTER(UH, ParentInstance)
    QZ_COMPONENT_PROPERTY_SETTER(DynamicString, HelperName)
    QZ_COMPONENT_PROPERTY_SETTER(DynamicString, BoneName)
    QZ_COMPONENT_PROPERTY_SETTER(bool, DisableIfNoParentInstance)
    QZ_COMPONENT_PROPERTY_SETTER(bool, RotateAttachedModel)
    QZ_COMPONENT_PROPERTY_SETTER(bool, ScaleAttachedModel)
    QZ_COMPONENT_PROPERTY_SETTER(UH, PhysicsComponentTypeToAddIfNoParentInstance)

private:
    UH m_parentInstance;
    DynamicString m_helperName;
    DynamicString m_boneName;
    bool m_disableIfNoParentInstance = false;
    bool m_rotateAttachedModel = true;
    bool m_scaleAttachedModel = true;
    UH m_physicsComponentTypeToAdd;
};

} // namespace qz::engine::component
