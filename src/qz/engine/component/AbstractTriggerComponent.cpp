#include "qz/engine/component/AbstractTriggerComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractTriggerComponent, "AbTr", "EditorAbstract|EditorHint_Icon_TriggerComponent")
{
}

void AbstractTriggerComponent::setIntervalIndex(std::int32_t, std::int32_t) {}

} // namespace qz::engine::component
