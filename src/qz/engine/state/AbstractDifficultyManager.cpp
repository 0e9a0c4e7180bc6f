#include "qz/engine/state/AbstractDifficultyManager.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::state {

QZ_REFLECT(AbstractDifficultyManager, "ADiM", 2, "engine.state", "EditorAbstract|EditorHint_Icon_Implementation") {}

QZ_STATIC_TYPE(AbstractDifficultyManager);

} // namespace qz::engine::state
