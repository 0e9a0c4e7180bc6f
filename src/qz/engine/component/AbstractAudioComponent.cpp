#include "qz/engine/component/AbstractAudioComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractAudioComponent, "AAuC", "EditorHint_Icon_AudioComponent") {}

} // namespace qz::engine::component
