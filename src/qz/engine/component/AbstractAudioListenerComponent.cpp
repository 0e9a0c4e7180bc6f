#include "qz/engine/component/AbstractAudioListenerComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractAudioListenerComponent, "AAuL", "EditorHint_Icon_AudioComponent") {}

} // namespace qz::engine::component
