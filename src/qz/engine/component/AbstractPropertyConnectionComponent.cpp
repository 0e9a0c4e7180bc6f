#include "qz/engine/component/AbstractPropertyConnectionComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractPropertyConnectionComponent, "APro",
                       "EditorAbstract|EditorHint_Icon_PropertyConnectionComponent") {}

} // namespace qz::engine::component
