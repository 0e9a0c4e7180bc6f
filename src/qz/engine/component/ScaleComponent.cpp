#include "qz/engine/component/ScaleComponent.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::component {

QZ_REFLECT(ScaleComponent, "ScaC", 3, "engine.component", "Remove_AllowMultipleInstances|EditorHint_Icon_TransformComponent")
{
    r.property("Scale", &ScaleComponent::getScale, &ScaleComponent::setScaleValue,
               qz::math::Vec3<float>(1.0f, 1.0f, 1.0f), "NoDefaultValueInitialization|ExcludeFromType");
}

QZ_FACTORY(ScaleComponent, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(ScaleComponent);

void ScaleComponent::setScale(const qz::math::Vec3<float>& scale)
{
    static std::int32_t cache = -1;
    if (base::ObjectProperty* property = type::cachedTypeProperty(*this, "Scale", cache))
        property->setVC3(this, scale);
}

void ScaleComponent::setScaleValue(const qz::math::Vec3<float>& scale)
{
    m_scale = scale;
    scaleSignal.emit(m_scale);
}

} // namespace qz::engine::component
