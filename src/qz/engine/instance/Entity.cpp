#include "qz/engine/instance/Entity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/LayerEnumDescription.h"
#include "qz/engine/base/NetSyncMode.h"
#include "qz/engine/base/eventbase/ListenerRegistration.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/area/AreaGroup.h"
#include "qz/engine/component/AbstractAreaComponent.h"
#include "qz/engine/component/AbstractHittableComponent.h"
#include "qz/engine/component/AbstractModelComponent.h"
#include "qz/engine/component/AbstractNetSyncComponent.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/component/TransformComponent.h"
#include "qz/engine/instance/ActivationCountEvent.h"
#include "qz/engine/instance/EntityKindStaticType.h"
#include "qz/engine/state/AbstractNetSyncer.h"
#include "qz/engine/type/TypeClassFrame.h"
#include "qz/script/LuaValueArguments.h"

namespace qz::engine::instance {

namespace {

using Vec3 = qz::math::Vec3<float>;
using base::ComponentBase;
using base::InstanceBase;
using component::TransformComponent;

/// The tree-node flag of objects that are not saved.
constexpr std::uint32_t NODE_NO_SAVE = 0x80;
/// The event flag set on events that replay another peer's change.
constexpr std::uint32_t EVENT_NOT_LOCAL = 0x2;
/// The instance flag under which activation changes always apply at once.
constexpr std::uint32_t STATE_APPLY_LOCALLY = 0x1000;

bool syncsEvents(base::NetSyncMode mode)
{
    return mode == base::NetSyncModeEventsAndProperties || mode == base::NetSyncModeEvents ||
           mode == base::NetSyncModeEventsAndPropertiesAlways || mode == base::NetSyncModeEventsAlways;
}

bool syncsProperties(base::NetSyncMode mode)
{
    return mode == base::NetSyncModeEventsAndProperties || mode == base::NetSyncModeProperties ||
           mode == base::NetSyncModeEventsAndPropertiesAlways || mode == base::NetSyncModePropertiesAlways;
}

std::int32_t activationCountIndex = -1;
std::int32_t nameIndex = -1;

bool hasActivationArea(const InstanceBase& node, qz::area::AreaGroup group)
{
    for (std::int32_t i = 0; i < node.getNumComponents(); ++i)
    {
        const ComponentBase* component = node.getComponent(i);
        if (component == nullptr)
            continue;
        if (component->isOfClass(component::AbstractAreaComponent::getStaticObjectClass()) &&
            static_cast<const component::AbstractAreaComponent*>(component)->getGroup() == group)
            return true;
        if (hasActivationArea(*component, group))
            return true;
    }
    return false;
}

} // namespace

QZ_REFLECT(Entity, "Enti", 3, "engine.instance", "EditorAbstract|EditorHint_Icon_Entity")
{
    r.getObjectClass().addComponentDependency("TransformComponent", true);
    r.getObjectClass().addComponentDependency("AbstractModelComponent", false);
    r.getObjectClass().addComponentDependency("AbstractAnimationComponent", false);
    r.getObjectClass().addComponentDependency("AbstractPhysicsComponent", false);
    r.getObjectClass().addComponentDependency("AbstractControllerComponent", false);
    r.getObjectClass().addComponentDependency("AbstractHittableComponent", false);
    r.property("Name", &Entity::getNameValue, &Entity::setNameValue, qz::string::DynamicString(), "ExcludeFromType");
    r.property("AllowOptimization", &Entity::getAllowOptimizationValue, &Entity::setAllowOptimizationValue, true,
               "NoNetSync");
    r.property("ActivationCount", &Entity::getActivationCount, &Entity::setActivationCount, std::int32_t(0),
               "NoNetSync|NetSyncJoinDataOnly|CheckNetSyncSupportedForJoinData|ExcludeFromType|Editor_DevDebug");
    r.enumProperty("Layer", &Entity::getLayer, &Entity::ignoreLayer, base::LayerDefault, "NoNetSync|ExcludeFromType");
    r.listener("activationCount", &Entity::activationCountEventReceived, "NetSyncAlways");
    r.function("getTransformComponent", &Entity::getTransformComponent);
    r.function("getModelComponent", &Entity::getModelComponent);
    r.function("getAnimationComponent", &Entity::getAnimationComponent);
    r.function("getPhysicsComponent", &Entity::getPhysicsComponent);
    r.function("getControllerComponent", &Entity::getControllerComponent);
    r.function("getHittableComponent", &Entity::getHittableComponent);
    r.function("isActive", &Entity::isActive);
    r.function("increaseActivationCount", &Entity::increaseActivationCount);
    r.function("setNoSaveFlag", &Entity::setNoSaveFlag);
    r.function("getRotatedEntityForwardVector", &Entity::getRotatedEntityForwardVector);
    r.function("getRotatedEntityUpVector", &Entity::getRotatedEntityUpVector);
    r.function("getRotatedEntityLeftSideVector", &Entity::getRotatedEntityLeftSideVector);
    r.function("getRotatedEntityRightSideVector", &Entity::getRotatedEntityRightSideVector);
}

QZ_FACTORY(Entity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

// Every entity type starts with a transform (whose static type is made first).
[[maybe_unused]] static const bool entityStaticTypeRegistered =
    base::StaticObjectInitializer::getInstance()->addTypeRegistration(
        [](base::typebase::TypeManager& manager) {
            manager.createStaticType(TransformComponent::getStaticObjectClass(), false);
            createKindStaticTypeWithComponent(manager, Entity::getStaticObjectClass(), "TransformComponent");
        },
        Entity::getStaticObjectClass());

Entity::Entity(base::EnvHolderBase* environment) : InstanceBase(environment)
{
    construct();
}

Entity::Entity(base::EnvTable* environment) : InstanceBase(environment)
{
    construct();
}

void Entity::construct()
{
    bindStandardComponents(nullptr);
}

Entity::~Entity()
{
    setName(qz::string::DynamicString());
}

void Entity::setNameProperty(const qz::string::DynamicString& name)
{
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "Name", nameIndex))
        property->setDynamicString(this, name);
    else
        setName(name);
}

bool Entity::hasAreaGroup() const
{
    static const qz::area::AreaGroup activation = qz::area::getAreaGroupByName("AreaGroupActivation");
    return hasActivationArea(*this, activation);
}

Entity* Entity::cast(base::objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<Entity*>(object);
}

void Entity::bindStandardComponents(ComponentBase* component)
{
    auto bind = [&](auto*& member, const char* name, bool optional, std::uint32_t classId = 0) {
        if (component == nullptr)
        {
            member = nullptr;
            addUnresolvedDependency(reinterpret_cast<void**>(&member), name, optional);
        }
        else if constexpr (std::is_same_v<std::remove_reference_t<decltype(member)>, ComponentBase*>)
            bindSiblingById(component, member, classId);
        else
            bindSibling(component, member);
    };
    bind(m_transformComponent, "transformComponent", false);
    bind(m_modelComponent, "modelComponent", true);
    bind(m_animationComponent, "animationComponent", true, base::objectbase::makeClassId("AAnC"));
    bind(m_physicsComponent, "physicsComponent", true);
    bind(m_controllerComponent, "controllerComponent", true, base::objectbase::makeClassId("ACoC"));
    bind(m_hittableComponent, "hittableComponent", true);
}

void Entity::bindSiblingById(ComponentBase* component, ComponentBase*& member, std::uint32_t classId)
{
    if (component == nullptr || !component->getObjectClass()->isOfClassId(classId))
        return;
    member = component;
    addResolvedDependency(component, reinterpret_cast<void**>(&member));
}

bool Entity::addComponent(ComponentBase* component)
{
    if (!InstanceBase::addComponent(component))
        return false;
    bindStandardComponents(component);
    return true;
}

void Entity::updateChildRelativeTransform(base::treebase::IObjectTreeNode* child)
{
    if (Entity* entity = cast(child))
        if (TransformComponent* transform = entity->m_transformComponent)
            transform->updateRelativeTransform();
}

bool Entity::addChild(base::treebase::IObjectTreeNode* child)
{
    if (!InstanceBase::addChild(child))
        return false;
    updateChildRelativeTransform(child);
    return true;
}

bool Entity::removeChild(base::treebase::IObjectTreeNode* child)
{
    if (!InstanceBase::removeChild(child))
        return false;
    updateChildRelativeTransform(child);
    return true;
}

bool Entity::canAddChild(InstanceBase* candidate)
{
    if (candidate == nullptr || candidate == this || cast(candidate) == nullptr)
        return false;
    if (m_transformComponent == nullptr)
        return true;
    for (std::int32_t i = 0; i < candidate->getNumComponents(); ++i)
        if ((candidate->getComponent(i)->getComponentFlags() & ROOT_ONLY_COMPONENT_FLAG) != 0)
            return false;
    return true;
}

bool Entity::start()
{
    if (!InstanceBase::start())
        return false;
    for (Entity* ancestor = cast(getParent()); ancestor != nullptr; ancestor = cast(ancestor->getParent()))
    {
        if (ancestor->m_physicsComponent == nullptr)
            continue;
        if (m_transformComponent != nullptr && m_transformComponent->isNetSyncEnabled())
            m_transformComponent->setNetSyncMode(base::NetSyncModeDisabledRecursively);
        break;
    }
    return true;
}

bool Entity::checkGuardWord(bool write)
{
    if (write)
    {
        m_guardWord = GUARD_WORD;
        return true;
    }
    return m_guardWord == GUARD_WORD;
}

base::handle::UH Entity::getDummyEntityHolderTypeUH(base::typebase::TypeManager& manager) const
{
    constexpr std::uint32_t dummyEntityHolderId = 0x48457544u; // 'DuEH'
    const base::typebase::TypeBase* type = manager.getStaticDefaultType(dummyEntityHolderId);
    return type != nullptr ? type->getUnifiedHandle() : base::handle::UH();
}

void Entity::setActivationCount(std::int32_t count)
{
    const std::int32_t old = m_activationCount;
    m_activationCount = count;
    if (old == 0 && count > 0)
        activationSignal.emit(true);
    else if (old > 0 && count == 0)
        activationSignal.emit(false);
}

bool Entity::changeAppliesAtOnce() const
{
    const base::BaseEnv* env = getBaseEnv();
    const state::AbstractNetSyncer* syncer = env != nullptr ? env->netSyncer : nullptr;
    return syncer == nullptr || syncer->isOffline() || !syncsEvents(getNetSyncMode()) ||
           (getStateFlags() & STATE_APPLY_LOCALLY) != 0;
}

bool Entity::isSessionServer() const
{
    const base::BaseEnv* env = getBaseEnv();
    return env != nullptr && env->netSyncer != nullptr && env->netSyncer->isServer();
}

void Entity::increaseActivationCount()
{
    postActivationChange(1);
}

void Entity::decreaseActivationCount()
{
    postActivationChange(-1);
}

void Entity::postActivationChange(std::int32_t change)
{
    auto* event = new ActivationCountEvent(change, false);
    if (changeAppliesAtOnce())
    {
        activationCountEventReceived(event);
        delete event;
        return;
    }
    if (base::eventbase::ObjectEventQueue* queue = getObjectEventQueue())
        m_activationCountDispatcher.sendEventToAll(*queue, this, event);
    else
        delete event;
}

void Entity::activationCountEventReceived(ActivationCountEvent* event)
{
    if (event == nullptr)
        return;
    const std::int32_t change = event->getChange();
    if ((event->getEventFlags() & EVENT_NOT_LOCAL) == 0 && !event->isCorrection())
    {
        m_localActivationCount += change;
        localActivationSignal.emit(m_localActivationCount > 0);
    }
    const std::int32_t client = event->getClientIndex();
    if (client >= 0 && client < MAX_CLIENTS && isSessionServer())
        m_clientActivationCounts[client] += change;
    // Decided before the count changes: the first activation of a weakly mastered sleeping
    // body may hand its physics to the activating peer.
    const bool handOff = m_activationCount + change >= 0 && holdsPhysicsHandOff(change);
    base::ObjectProperty* property = type::cachedTypeProperty(*this, "ActivationCount", activationCountIndex);
    const std::int32_t next = m_activationCount + change < 0 ? 0 : m_activationCount + change;
    if (property != nullptr)
        property->setInt(this, next);
    else
        setActivationCount(next);
    if (handOff)
        handOffPhysics(client);
}

bool Entity::holdsPhysicsHandOff(std::int32_t change) const
{
    if (m_activationCount != 0 || change <= 0 || !syncsProperties(getNetSyncMode()))
        return false;
    const base::IInstanceNetSyncer* syncer = getNetSyncer();
    if (syncer == nullptr || !syncer->getMasterWeak())
        return false;
    const auto* physics = static_cast<const component::AbstractPhysicsComponent*>(
        findComponentByClass(component::AbstractPhysicsComponent::getStaticObjectClass()));
    return physics != nullptr && static_cast<std::uint8_t>(physics->getSleepingBeforeDeactivation()) == 255;
}

void Entity::handOffPhysics(std::int32_t clientIndex)
{
    if (!isSessionServer())
        return;
    base::IInstanceNetSyncer* syncer = getNetSyncer();
    if (syncer == nullptr || !syncer->isNetSyncComponent())
        return;
    auto* netSync = dynamic_cast<component::AbstractNetSyncComponent*>(syncer);
    // Looked up again: the activation signal may have removed the body.
    auto* physics = static_cast<component::AbstractPhysicsComponent*>(
        findComponentByClass(component::AbstractPhysicsComponent::getStaticObjectClass()));
    if (netSync == nullptr || physics == nullptr)
        return;
    const std::int32_t peer = clientIndex >= 0 ? clientIndex + 1 : getBaseEnv()->netSyncer->getLocalPeerNumber();
    if (peer < base::MasterServer || peer > base::MasterClient31)
        return;
    netSync->setMasterOfConnectedBodies(physics, static_cast<base::Master>(peer));
}

void Entity::removeClientActivation(std::int32_t clientIndex)
{
    if (clientIndex < 0 || clientIndex >= MAX_CLIENTS)
        return;
    const std::int32_t share = m_clientActivationCounts[clientIndex];
    m_clientActivationCounts[clientIndex] = 0;
    if (share == 0)
        return;
    // A share beyond one event's range is withdrawn in several.
    std::int32_t remaining = -share;
    while (remaining != 0)
    {
        const std::int32_t step = remaining < ActivationCountEvent::MIN_CHANGE   ? ActivationCountEvent::MIN_CHANGE
                                  : remaining > ActivationCountEvent::MAX_CHANGE ? ActivationCountEvent::MAX_CHANGE
                                                                                 : remaining;
        remaining -= step;
        if (!changeAppliesAtOnce())
            if (base::eventbase::ObjectEventQueue* queue = getObjectEventQueue())
                m_activationCountDispatcher.sendEventToAll(*queue, this, new ActivationCountEvent(step, true));
        ActivationCountEvent local(step, true);
        activationCountEventReceived(&local);
    }
}

std::int32_t Entity::getClientActivationCount(std::int32_t clientIndex) const
{
    return clientIndex >= 0 && clientIndex < MAX_CLIENTS ? m_clientActivationCounts[clientIndex] : 0;
}

void Entity::resetActivationCountToLocal()
{
    if (m_activationCount == m_localActivationCount)
        return;
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "ActivationCount", activationCountIndex))
        property->setInt(this, m_localActivationCount);
}

void Entity::setNoSaveFlag()
{
    setFlags(getFlags() | NODE_NO_SAVE);
}

Vec3 Entity::rotated(const Vec3& direction) const
{
    if (m_transformComponent == nullptr)
        return Vec3(0.0f, 0.0f, 0.0f);
    return m_transformComponent->getRotation().getRotated(direction);
}

Vec3 Entity::getRotatedEntityForwardVector() const
{
    return rotated(Vec3(-1.0f, 0.0f, 0.0f));
}

Vec3 Entity::getRotatedEntityUpVector() const
{
    return rotated(Vec3(0.0f, 1.0f, 0.0f));
}

Vec3 Entity::getRotatedEntityLeftSideVector() const
{
    return rotated(Vec3(0.0f, 0.0f, 1.0f));
}

Vec3 Entity::getRotatedEntityRightSideVector() const
{
    return rotated(Vec3(0.0f, 0.0f, -1.0f));
}

} // namespace qz::engine::instance
