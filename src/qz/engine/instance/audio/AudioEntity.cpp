#include "qz/engine/instance/audio/AudioEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::instance::audio {

QZ_REFLECT(AudioEntity, "AuEn", 3, "engine.instance.audio", "EditorAbstract|EditorHint_Icon_AudioEntity")
{
}

QZ_FACTORY(AudioEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(AudioEntity);

} // namespace qz::engine::instance::audio
