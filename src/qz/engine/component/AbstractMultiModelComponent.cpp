#include "qz/engine/component/AbstractMultiModelComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractMultiModelComponent, "ABMM", "EditorAbstract|EditorHint_Icon_ModelComponent") {}

} // namespace qz::engine::component
