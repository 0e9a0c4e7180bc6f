#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/component/ComponentPropertySetter.h"
#include "qz/lang/SharedPointer.h"
#include "qz/util/BindImplBase.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of the component that breaks an instance's model into physical pieces:
/// the model resource whose objects become the pieces, the pieces' physics settings, and
/// the operations that break, remove and restart. It follows its model resource's loaded
/// signal from the moment "ModelResource" names a resource until it changes or the
/// component goes, so a load never reaches a destroyed component.
class AbstractBreakableModelComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractBreakableModelComponent, qz::engine::base::ComponentBase)

public:
    using UH = qz::engine::base::handle::UH;
    using CollisionGroup = AbstractPhysicsComponent::CollisionGroup;
    using DominanceGroup = AbstractPhysicsComponent::DominanceGroup;
    using Containment = AbstractPhysicsComponent::Containment;

    /// The component flag an entity with a transform refuses.
    static constexpr std::uint32_t BREAKABLE_COMPONENT_FLAG = 0x8;

    explicit AbstractBreakableModelComponent(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~AbstractBreakableModelComponent() override;

    /// Breaks the model and spawns the pieces after the given model component (the null
    /// handle: the implementation's choice).
    virtual void breakModel(UH modelComponent) = 0;
    /// Deletes the pieces at once and resets the break state.
    virtual void removePieces() = 0;
    /// removePieces, then breakModel with the null handle.
    virtual void restartEffect() = 0;
    /// Called when the model resource is (or already was) loaded.
    virtual void onModelResourceLoaded() = 0;

    /// The base start, then the connection to the model resource.
    bool start() override;

    UH getModelResource() const { return m_modelResource; }
    /// The setter of "ModelResource": drops the old connection, stores the handle and,
    /// unless null, connects to the resource's loaded signal, started or not.
    void setModelResourceImpl(UH resource);
    /// Whether the component follows a resource's loaded signal now.
    bool isConnectedToModelResource() const { return static_cast<bool>(m_modelResourceConnection); }

    UH getPhysicsMaterial() const { return m_physicsMaterial; }
    void storePhysicsMaterial(UH material) { m_physicsMaterial = material; }
    CollisionGroup getCollisionGroup() const { return m_collisionGroup; }
    void storeCollisionGroup(CollisionGroup group) { m_collisionGroup = group; }
    DominanceGroup getDominanceGroup() const { return m_dominanceGroup; }
    void storeDominanceGroup(DominanceGroup group) { m_dominanceGroup = group; }
    Containment getContainment() const { return m_containment; }
    void storeContainment(Containment containment) { m_containment = containment; }
    bool getMultiSpawnable() const { return m_multiSpawnable; }
    void storeMultiSpawnable(bool multiSpawnable) { m_multiSpawnable = multiSpawnable; }

    QZ_COMPONENT_PROPERTY_SETTER(CollisionGroup, CollisionGroup)
    QZ_COMPONENT_PROPERTY_SETTER(DominanceGroup, DominanceGroup)
    QZ_COMPONENT_PROPERTY_SETTER(Containment, Containment)
    QZ_COMPONENT_PROPERTY_SETTER(UH, ModelResource)
    QZ_COMPONENT_PROPERTY_SETTER(UH, PhysicsMaterial)
    QZ_COMPONENT_PROPERTY_SETTER(bool, MultiSpawnable)

private:
    void connectToModelResource();

    qz::lang::SharedPointer<qz::util::BindImplBase> m_modelResourceConnection;
    UH m_modelResource;
    UH m_physicsMaterial;
    CollisionGroup m_collisionGroup = static_cast<CollisionGroup>(17);
    DominanceGroup m_dominanceGroup = static_cast<DominanceGroup>(31);
    Containment m_containment = Containment::ContainmentMedium;
    bool m_multiSpawnable = false;
};

} // namespace qz::engine::component
