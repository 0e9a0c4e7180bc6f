#include "qz/engine/component/AbstractModelComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractModelComponent, "AMdC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ModelComponent") {}

} // namespace qz::engine::component
