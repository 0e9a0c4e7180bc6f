#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::engine::base {
class ComponentBase;
class InstanceBase;
class InstanceManager;
class TransformComponent;
} // namespace qz::engine::base

/// Reaching an instance's transform and picking the closest of listed instances; what is
/// missing gives null, the zero vector or the identity rotation.
namespace qz::engine::base::util {

TransformComponent* getFinalOwnerTransformComponent(const ComponentBase* component);
TransformComponent* getInstanceTransformComponent(const InstanceBase* instance);
TransformComponent* getInstanceTransformComponent(handle::UH uh, const InstanceManager* instances);
qz::math::Vec3<float> getFinalOwnerPosition(const ComponentBase* component);
qz::math::Quaternion<float> getFinalOwnerRotation(const ComponentBase* component);
qz::math::Vec3<float> getInstancePosition(const InstanceBase* instance);
qz::math::Vec3<float> getInstancePosition(handle::UH uh, const InstanceManager* instances);
qz::math::Quaternion<float> getInstanceRotation(const InstanceBase* instance);
qz::math::Quaternion<float> getInstanceRotation(handle::UH uh, const InstanceManager* instances);

/// The listed instance nearest to point (distances scaled per axis), the earlier of equals;
/// with an old target, the nearest strictly farther than it (never the old target itself).
InstanceBase* getClosestInstance(const qz::container::Vector<handle::UH>& list, const qz::math::Vec3<float>& point,
                                 const InstanceManager* instances, const InstanceBase* oldTarget = nullptr,
                                 const qz::math::Vec3<float>& scale = qz::math::Vec3<float>(1.0f, 1.0f, 1.0f));
qz::math::Vec3<float> getClosestInstancePosition(const qz::container::Vector<handle::UH>& list,
                                                 const qz::math::Vec3<float>& point, const InstanceManager* instances);

} // namespace qz::engine::base::util
