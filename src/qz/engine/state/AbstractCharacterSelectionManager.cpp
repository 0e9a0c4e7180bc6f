#include "qz/engine/state/AbstractCharacterSelectionManager.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::state {

QZ_REFLECT(AbstractCharacterSelectionManager, "ACSM", 2, "engine.state", "EditorAbstract|EditorHint_Icon_Implementation") {}

QZ_STATIC_TYPE(AbstractCharacterSelectionManager);

} // namespace qz::engine::state
