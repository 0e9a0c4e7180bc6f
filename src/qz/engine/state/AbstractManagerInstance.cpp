#include "qz/engine/state/AbstractManagerInstance.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::state {

AbstractManagerInstance::AbstractManagerInstance(qz::engine::base::EnvHolderBase* environment)
    : InstanceBase(environment)
{
}

AbstractManagerInstance::~AbstractManagerInstance()
{
    setNameProperty(qz::string::DynamicString());
}

void AbstractManagerInstance::setNameProperty(const qz::string::DynamicString& name)
{
    static const std::int32_t index = getStaticObjectClass()->findPropertyIndexByName("Name");
    if (qz::engine::base::ObjectProperty* property = getProperty(index))
        property->setDynamicString(this, name);
}

QZ_REFLECT(AbstractManagerInstance, "AMaI", 2, "engine.state", "EditorAbstract|EditorHint_Icon_Implementation")
{
    r.property("Name", &AbstractManagerInstance::getName, &AbstractManagerInstance::setName,
               qz::string::DynamicString(), "ExcludeFromType");
}

QZ_STATIC_ROOT_TYPE(AbstractManagerInstance);

} // namespace qz::engine::state
