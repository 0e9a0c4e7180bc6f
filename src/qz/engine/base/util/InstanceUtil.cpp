#include "qz/engine/base/util/InstanceUtil.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/TransformComponent.h"

#include <limits>

namespace qz::engine::base::util {

namespace {

using Vec3 = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;

const Quat IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};

float measure(const Vec3& scale, const Vec3& point, const TransformComponent& transform)
{
    const Vec3& position = transform.getPosition();
    const float dx = scale.x * (point.x - position.x);
    const float dy = scale.y * (point.y - position.y);
    const float dz = scale.z * (point.z - position.z);
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

TransformComponent* getInstanceTransformComponent(const InstanceBase* instance)
{
    if (instance == nullptr)
        return nullptr;
    return static_cast<TransformComponent*>(const_cast<ComponentBase*>(
        instance->findComponentByClass(TransformComponent::getStaticObjectClass())));
}

TransformComponent* getFinalOwnerTransformComponent(const ComponentBase* component)
{
    return component != nullptr ? getInstanceTransformComponent(component->getFinalOwner()) : nullptr;
}

TransformComponent* getInstanceTransformComponent(handle::UH uh, const InstanceManager* instances)
{
    if (uh == handle::UH_NONE || instances == nullptr)
        return nullptr;
    return getInstanceTransformComponent(instances->getInstanceByUH(uh));
}

Vec3 getFinalOwnerPosition(const ComponentBase* component)
{
    const TransformComponent* transform = getFinalOwnerTransformComponent(component);
    return transform != nullptr ? transform->getPosition() : Vec3(0.0f, 0.0f, 0.0f);
}

Quat getFinalOwnerRotation(const ComponentBase* component)
{
    const TransformComponent* transform = getFinalOwnerTransformComponent(component);
    return transform != nullptr ? transform->getRotation() : IDENTITY;
}

Vec3 getInstancePosition(const InstanceBase* instance)
{
    const TransformComponent* transform = getInstanceTransformComponent(instance);
    return transform != nullptr ? transform->getPosition() : Vec3(0.0f, 0.0f, 0.0f);
}

Vec3 getInstancePosition(handle::UH uh, const InstanceManager* instances)
{
    const TransformComponent* transform = getInstanceTransformComponent(uh, instances);
    return transform != nullptr ? transform->getPosition() : Vec3(0.0f, 0.0f, 0.0f);
}

Quat getInstanceRotation(const InstanceBase* instance)
{
    const TransformComponent* transform = getInstanceTransformComponent(instance);
    return transform != nullptr ? transform->getRotation() : IDENTITY;
}

Quat getInstanceRotation(handle::UH uh, const InstanceManager* instances)
{
    const TransformComponent* transform = getInstanceTransformComponent(uh, instances);
    return transform != nullptr ? transform->getRotation() : IDENTITY;
}

InstanceBase* getClosestInstance(const qz::container::Vector<handle::UH>& list, const Vec3& point,
                                 const InstanceManager* instances, const InstanceBase* oldTarget, const Vec3& scale)
{
    if (list.empty() || instances == nullptr)
        return nullptr;
    float threshold = -1.0f;
    handle::UH oldHandle = handle::UH_NONE;
    if (oldTarget != nullptr)
    {
        const TransformComponent* transform = getInstanceTransformComponent(oldTarget);
        if (transform == nullptr)
            return nullptr;
        threshold = measure(scale, point, *transform);
        oldHandle = oldTarget->getUnifiedHandle();
    }
    InstanceBase* best = nullptr;
    float bestMeasure = std::numeric_limits<float>::max();
    for (handle::UH uh : list)
    {
        if (uh == handle::UH_NONE || uh == oldHandle)
            continue;
        InstanceBase* instance = instances->getInstanceByUH(uh);
        const TransformComponent* transform = getInstanceTransformComponent(instance);
        if (transform == nullptr)
            continue;
        const float value = measure(scale, point, *transform);
        // Strictly smaller keeps the earlier of equals.
        if (value > threshold && value < bestMeasure)
        {
            best = instance;
            bestMeasure = value;
        }
    }
    return best;
}

Vec3 getClosestInstancePosition(const qz::container::Vector<handle::UH>& list, const Vec3& point,
                                const InstanceManager* instances)
{
    return getInstancePosition(getClosestInstance(list, point, instances));
}

} // namespace qz::engine::base::util
