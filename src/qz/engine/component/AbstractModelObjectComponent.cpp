#include "qz/engine/component/AbstractModelObjectComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractModelObjectComponent, "AMOC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ModelComponent") {}

} // namespace qz::engine::component
