#include "qz/engine/base/TransformComponent.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::base {

QZ_REFLECT(TransformComponent, "TraC", 3, "engine.base", "")
{
    r.property("Position", &TransformComponent::getPosition, &TransformComponent::setPosition,
               qz::math::Vec3<float>(0.0f, 0.0f, 0.0f), "");
    r.property("Rotation", &TransformComponent::getRotation, &TransformComponent::setRotation,
               qz::math::Quaternion<float>(0.0f, 0.0f, 0.0f, 1.0f), "");
}

QZ_FACTORY(TransformComponent, EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(TransformComponent);

} // namespace qz::engine::base
