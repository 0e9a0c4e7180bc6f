#include "qz/engine/component/AbstractEditorComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractEditorComponent, "AEdC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_EditorComponent") {}

} // namespace qz::engine::component
