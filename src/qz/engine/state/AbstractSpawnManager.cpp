#include "qz/engine/state/AbstractSpawnManager.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::state {

namespace {

std::int32_t propertyIndexOf(const char* name)
{
    return AbstractSpawnManager::getStaticObjectClass()->findPropertyIndexByName(name);
}

} // namespace

void AbstractSpawnManager::setInitialSpawnPosEnabled(bool enabled)
{
    static const std::int32_t index = propertyIndexOf("InitialSpawnPosEnabled");
    if (qz::engine::base::ObjectProperty* property = getProperty(index))
        property->setBool(this, enabled);
}

void AbstractSpawnManager::setInitialSpawnPos(const qz::math::Vec3<float>& position)
{
    static const std::int32_t index = propertyIndexOf("InitialSpawnPos");
    if (qz::engine::base::ObjectProperty* property = getProperty(index))
        property->setVC3(this, position);
}

QZ_REFLECT(AbstractSpawnManager, "ASpM", 2, "engine.state", "EditorAbstract|EditorHint_Icon_Implementation")
{
    r.property("InitialSpawnPosEnabled", &AbstractSpawnManager::getInitialSpawnPosEnabled,
               &AbstractSpawnManager::setInitialSpawnPosEnabledValue, false, "");
    r.property("InitialSpawnPos", &AbstractSpawnManager::getInitialSpawnPos,
               &AbstractSpawnManager::setInitialSpawnPosValue, qz::math::Vec3<float>(0.0f, 0.0f, 0.0f), "");
}

QZ_STATIC_TYPE(AbstractSpawnManager);

} // namespace qz::engine::state
