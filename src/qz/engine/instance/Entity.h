#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/Layer.h"
#include "qz/engine/base/eventbase/EventDispatcher.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::base::typebase {
class TypeManager;
}

namespace qz::engine::component {
class TransformComponent;
class AbstractModelComponent;
class AbstractPhysicsComponent;
class AbstractHittableComponent;
} // namespace qz::engine::component

/// In the body of an entity kind that keeps a guard word of its own beside Entity's: the
/// guard operation over both words and the kind's word.
#define QZ_ENTITY_KIND_GUARD                                                                                     \
public:                                                                                                          \
    bool checkGuardWord(bool write) override { return m_kindGuard.check(write, Entity::checkGuardWord(false)); } \
    ::qz::engine::instance::EntityKindGuard& getKindGuard() { return m_kindGuard; }                              \
                                                                                                                 \
private:                                                                                                         \
    ::qz::engine::instance::EntityKindGuard m_kindGuard;

namespace qz::engine::instance {

class ActivationCountEvent;

/// The guard word an entity kind keeps beside Entity's: set on write, and on a test true only
/// while both words hold.
class EntityKindGuard
{
public:
    bool check(bool write, bool entityWordHolds)
    {
        if (write)
        {
            m_word = 0xFBCD3333u;
            return true;
        }
        return m_word == 0xFBCD3333u && entityWordHolds;
    }
    void corruptForTest() { m_word = 0; }

private:
    std::uint32_t m_word = 0xFBCD3333u;
};

/// The instance kind every scene object is made of: a named instance holding components,
/// with an activation count (active while above 0) announced through two signals, the
/// standard sibling components bound as they are added, and world directions from its
/// transform. Every entity kind derives from it.
class Entity : public base::InstanceBase
{
    QZ_OBJECT(Entity, base::InstanceBase)

public:
    static constexpr std::uint32_t GUARD_WORD = 0xFBCD3333u;
    /// Client indices a server records activation shares for.
    static constexpr std::int32_t MAX_CLIENTS = 16;
    /// The component flag of components that only a root entity may carry (fluids,
    /// breakable models).
    static constexpr std::uint32_t ROOT_ONLY_COMPONENT_FLAG = 0x8;

    explicit Entity(base::EnvHolderBase* environment = nullptr);
    explicit Entity(base::EnvTable* environment);
    ~Entity() override;

    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }
    qz::string::DynamicString getNameValue() const { return m_name; }
    void setNameValue(const qz::string::DynamicString& name) { setName(name); }
    /// Sets the name through the Name property, so its change handling runs.
    void setNameProperty(const qz::string::DynamicString& name) override;

    bool addChild(base::treebase::IObjectTreeNode* child) override;
    bool removeChild(base::treebase::IObjectTreeNode* child) override;
    bool start() override;
    bool canAddChild(base::InstanceBase* candidate) override;
    bool addComponent(base::ComponentBase* component) override;
    bool checkGuardWord(bool write) override;
    void corruptGuardWordForTest() { m_guardWord = 0; }
    /// Always LayerDefault; the Layer property cannot change it.
    base::Layer getLayer() const override { return base::LayerDefault; }
    void ignoreLayer(base::Layer) {}

    /// The handle of the dummy entity holder's static type in manager.
    virtual base::handle::UH getDummyEntityHolderTypeUH(base::typebase::TypeManager& manager) const;

    // Activation
    std::int32_t getActivationCount() const { return m_activationCount; }
    std::int32_t getLocalActivationCount() const { return m_localActivationCount; }
    /// The ActivationCount setter: crossing between 0 and a positive count emits
    /// activationSignal.
    void setActivationCount(std::int32_t count);
    void increaseActivationCount();
    void decreaseActivationCount();
    /// The "activationCount" listener.
    void activationCountEventReceived(ActivationCountEvent* event);
    /// Withdraws what client clientIndex added while this peer was the server; indices
    /// outside 0..MAX_CLIENTS-1 are ignored.
    void removeClientActivation(std::int32_t clientIndex);
    std::int32_t getClientActivationCount(std::int32_t clientIndex) const;
    void resetActivationCountToLocal();
    bool isActive() const { return m_activationCount > 0; }
    /// True when a component, searched depth-first through components and their own
    /// components, is an area component of the activation area group.
    bool hasAreaGroup() const;

    bool getAllowOptimizationValue() const { return getAllowOptimization(); }
    void setAllowOptimizationValue(bool allow) { setAllowOptimization(allow); }
    void setNoSaveFlag();

    // The standard siblings (null when missing).
    component::TransformComponent* getTransformComponent() const { return m_transformComponent; }
    component::AbstractModelComponent* getModelComponent() const { return m_modelComponent; }
    component::AbstractPhysicsComponent* getPhysicsComponent() const { return m_physicsComponent; }
    component::AbstractHittableComponent* getHittableComponent() const { return m_hittableComponent; }
    /// The animation ('AAnC') and controller ('ACoC') components, bound by class id.
    base::ComponentBase* getAnimationComponent() const { return m_animationComponent; }
    base::ComponentBase* getControllerComponent() const { return m_controllerComponent; }

    // World directions of the entity turned by its rotation; (0, 0, 0) without a transform.
    qz::math::Vec3<float> getRotatedEntityForwardVector() const;
    qz::math::Vec3<float> getRotatedEntityUpVector() const;
    qz::math::Vec3<float> getRotatedEntityLeftSideVector() const;
    qz::math::Vec3<float> getRotatedEntityRightSideVector() const;

    /// The entity itself when object is one, else null.
    static Entity* cast(base::objectbase::IObject* object);

    qz::util::Signal<void(bool)> activationSignal;
    qz::util::Signal<void(bool)> localActivationSignal;

protected:
    /// Stores component in member, and records it as the member's resolved dependency, when
    /// it is of class C (replacing an earlier one without a report).
    template <typename C>
    void bindSibling(base::ComponentBase* component, C*& member)
    {
        if (component == nullptr || !component->getObjectClass()->isOfClass(C::getStaticObjectClass()))
            return;
        member = static_cast<C*>(component);
        addResolvedDependency(component, reinterpret_cast<void**>(&member));
    }
    /// The same for a sibling class known here only by its class id (its interface is
    /// declared elsewhere).
    void bindSiblingById(base::ComponentBase* component, base::ComponentBase*& member, std::uint32_t classId);
    /// Binds component to every standard sibling pointer of its classes; null clears them
    /// and declares them as dependencies.
    void bindStandardComponents(base::ComponentBase* component);

private:
    void construct();
    qz::math::Vec3<float> rotated(const qz::math::Vec3<float>& direction) const;
    bool changeAppliesAtOnce() const;
    /// Applies the change at once offline, else sends it to every peer through the queue.
    void postActivationChange(std::int32_t change);
    /// The session's syncer answer: true when this peer is the server.
    bool isSessionServer() const;
    /// The physics hand-off test, made before the count changes by change.
    bool holdsPhysicsHandOff(std::int32_t change) const;
    /// On the server, gives the body and the bodies connected to it to the activating peer.
    void handOffPhysics(std::int32_t clientIndex);
    void updateChildRelativeTransform(base::treebase::IObjectTreeNode* child);

    std::uint32_t m_guardWord = GUARD_WORD;
    qz::string::DynamicString m_name;
    std::int32_t m_activationCount = 0;
    base::eventbase::EventDispatcher m_activationCountDispatcher{"activationCount"};
    component::TransformComponent* m_transformComponent = nullptr;
    component::AbstractModelComponent* m_modelComponent = nullptr;
    base::ComponentBase* m_animationComponent = nullptr;
    component::AbstractPhysicsComponent* m_physicsComponent = nullptr;
    base::ComponentBase* m_controllerComponent = nullptr;
    component::AbstractHittableComponent* m_hittableComponent = nullptr;
    std::int32_t m_clientActivationCounts[MAX_CLIENTS] = {};
    std::int32_t m_localActivationCount = 0;
};

} // namespace qz::engine::instance
