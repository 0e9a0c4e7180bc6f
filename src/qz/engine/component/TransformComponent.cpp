#include "qz/engine/component/TransformComponent.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/Master.h"
#include "qz/engine/base/eventbase/ListenerRegistration.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/WarpToPositionEvent.h"
#include "qz/engine/type/TypeClassFrame.h"
#include "qz/script/LuaValueArguments.h"

#include <cmath>

namespace qz::engine::component {

namespace {

using Vec3 = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;

const Quat IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};

Quat normalized(Quat q)
{
    q.normalizeOr(IDENTITY);
    return q;
}

float clampCoordinate(float value)
{
    if (value > TransformComponent::MAX_COORDINATE)
        return TransformComponent::MAX_COORDINATE;
    if (value < -TransformComponent::MAX_COORDINATE)
        return -TransformComponent::MAX_COORDINATE;
    return value; // NaN stays NaN
}

bool isOutOfRange(float value)
{
    return !(std::fabs(value) <= TransformComponent::MAX_COORDINATE) && !std::isnan(value);
}

// The property indices, looked up by name once for every setter.
std::int32_t positionIndex = -1;
std::int32_t rotationIndex = -1;
std::int32_t relativePositionIndex = -1;
std::int32_t relativeRotationIndex = -1;

template <typename Value>
void setThrough(TransformComponent& transform, const char* name, std::int32_t& cache, const Value& value)
{
    base::ObjectProperty* property = type::cachedTypeProperty(transform, name, cache);
    if (property == nullptr)
        return;
    if constexpr (std::is_same_v<Value, Vec3>)
        property->setVC3(&transform, value);
    else
        property->setQUAT(&transform, value);
}

} // namespace

QZ_REFLECT(TransformComponent, "TraC", 3, "engine.component", "Remove_AllowMultipleInstances|EditorHint_Icon_TransformComponent")
{
    r.property("Position", &TransformComponent::getPositionRef, &TransformComponent::setPositionImpl,
               Vec3(0.0f, 0.0f, 0.0f),
               "NoDefaultValueInitialization|ExcludeFromType|NetSyncUnreliable|CompressionTypePosition|"
               "EditorHint_Type_Position");
    r.property("Rotation", &TransformComponent::getRotation, &TransformComponent::setRotationImpl, IDENTITY,
               "NoDefaultValueInitialization|ExcludeFromType|NetSyncUnreliable|CompressionTypeRotation|"
               "EditorHint_Type_Rotation");
    r.property("RelativePosition", &TransformComponent::getRelativePosition,
               &TransformComponent::setRelativePositionValue, Vec3(0.0f, 0.0f, 0.0f),
               "NoDefaultValueInitialization|ExcludeFromType|NoNetSync|EditorHint_Type_Position");
    r.property("RelativeRotation", &TransformComponent::getRelativeRotation,
               &TransformComponent::setRelativeRotationValue, IDENTITY,
               "NoDefaultValueInitialization|ExcludeFromType|NoNetSync|EditorHint_Type_Rotation");
    r.function("setRotationAngles", &TransformComponent::setRotationAngles);
    r.function("sendWarpToPosition", &TransformComponent::sendWarpToPosition);
    r.listener("warpToPosition", &TransformComponent::onWarpToPosition);
}

QZ_FACTORY(TransformComponent, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(TransformComponent);

TransformComponent::TransformComponent(base::EnvHolderBase* environment) : ComponentBase(environment) {}

TransformComponent::TransformComponent(base::EnvTable* environment) : ComponentBase(environment) {}

TransformComponent::~TransformComponent() = default;

TransformComponent* TransformComponent::findOn(const base::InstanceBase* instance)
{
    if (instance == nullptr)
        return nullptr;
    return static_cast<TransformComponent*>(
        const_cast<base::ComponentBase*>(instance->findComponentByClass(getStaticObjectClass())));
}

void TransformComponent::setPosition(const Vec3& position)
{
    setThrough(*this, "Position", positionIndex, position);
}

void TransformComponent::setRotation(const Quat& rotation)
{
    setThrough(*this, "Rotation", rotationIndex, rotation);
}

void TransformComponent::setRelativePosition(const Vec3& value)
{
    setThrough(*this, "RelativePosition", relativePositionIndex, value);
}

void TransformComponent::setRelativeRotation(const Quat& value)
{
    setThrough(*this, "RelativeRotation", relativeRotationIndex, value);
}

void TransformComponent::moveChildren(bool rotate)
{
    base::InstanceBase* owner = getOwner();
    if (owner == nullptr)
        return;
    for (std::int32_t i = 0; i < owner->getNumChildren(); ++i)
    {
        TransformComponent* child = findOn(owner->getChild(i));
        if (child == nullptr)
            continue;
        ++child->m_propagationDepth;
        child->setPosition(localToGlobalPosition(child->m_relativePosition));
        if (rotate)
            child->setRotation(normalized(child->m_relativeRotation * m_rotation));
        --child->m_propagationDepth;
    }
}

void TransformComponent::setPositionImpl(const Vec3& position)
{
    m_position = position;
    if (isOutOfRange(m_position.x) || isOutOfRange(m_position.y) || isOutOfRange(m_position.z))
        m_position = Vec3(clampCoordinate(m_position.x), clampCoordinate(m_position.y), clampCoordinate(m_position.z));
    moveChildren(false);
    positionSignal.emit(m_position);
    if (m_propagationDepth == 0)
        updateRelativeTransform();
}

void TransformComponent::setRotationImpl(const Quat& rotation)
{
    m_rotation = rotation;
    moveChildren(true);
    rotationSignal.emit(m_rotation);
    if (m_propagationDepth == 0)
        updateRelativeTransform();
}

void TransformComponent::updateRelativeTransform()
{
    base::InstanceBase* owner = getOwner();
    base::InstanceBase* parent = owner != nullptr ? base::InstanceBase::cast(owner->getParent()) : nullptr;
    // Components own no children, so a parent with a transform is an entity.
    if (const TransformComponent* parentTransform = findOn(parent))
    {
        m_parentTransformUH = parentTransform->getUnifiedHandle();
        const Quat inverse = parentTransform->m_rotation.getConjugate();
        setRelativePosition(inverse.getRotated(m_position - parentTransform->m_position));
        setRelativeRotation(normalized(m_rotation * inverse));
        return;
    }
    if (m_relativePosition.x != m_position.x || m_relativePosition.y != m_position.y ||
        m_relativePosition.z != m_position.z)
        setRelativePosition(m_position);
    if (m_relativeRotation.x != m_rotation.x || m_relativeRotation.y != m_rotation.y ||
        m_relativeRotation.z != m_rotation.z || m_relativeRotation.w != m_rotation.w)
        setRelativeRotation(m_rotation);
}

Vec3 TransformComponent::localToGlobalPosition(const Vec3& point) const
{
    return m_position + m_rotation.getRotated(point);
}

Quat TransformComponent::composeRotation(const Quat& q) const
{
    return m_rotation * q;
}

void TransformComponent::setRotationAngles(float a, float b, float c)
{
    auto axisRotation = [](float angle, int axis, float sign) {
        if (std::fabs(angle) <= 1e-4f)
            return IDENTITY;
        Quat q(0.0f, 0.0f, 0.0f, std::cos(angle * 0.5f));
        (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = sign * std::sin(angle * 0.5f);
        return q;
    };
    const Quat qa = axisRotation(a, 1, -1.0f);
    const Quat qb = axisRotation(b, 0, -1.0f);
    const Quat qc = axisRotation(c, 2, 1.0f);
    setRotation(normalized((qc * qb) * qa));
}

void TransformComponent::sendWarpToPosition(const Vec3& position)
{
    auto* event = new WarpToPositionEvent(position);
    base::eventbase::ObjectEventQueue* queue = getObjectEventQueue();
    if (queue == nullptr)
    {
        delete event;
        return;
    }
    m_warpToPositionDispatcher.sendEventToMaster(*queue, this, event, 0);
}

void TransformComponent::onWarpToPosition(WarpToPositionEvent* event)
{
    if (event == nullptr)
        return;
    const std::int32_t sender = event->getClientIndex();
    if (sender >= 0)
    {
        const base::InstanceBase* owner = getFinalOwner();
        const base::IInstanceNetSyncer* syncer = owner != nullptr ? owner->getNetSyncer() : nullptr;
        if (syncer == nullptr || syncer->getMaster() != static_cast<base::Master>(base::MasterClient0 + sender))
            return;
    }
    setPosition(event->position);
}

} // namespace qz::engine::component
