#include "qz/engine/component/AbstractGUIComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractGUIComponent, "AGuC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GUIComponent") {}

} // namespace qz::engine::component
