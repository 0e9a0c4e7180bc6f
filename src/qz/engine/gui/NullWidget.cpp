#include "qz/engine/gui/NullWidget.h"

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/gui/WidgetFlags.h"

namespace qz::engine::gui {

QZ_REFLECT(NullWidget, "NulW", 2, "engine.gui", makeWidgetFlagString(""))
{
}

// Made per state, with the GUI environment's holder.
QZ_FACTORY(NullWidget, qz::engine::base::EnvHolderBase, "qz::engine::gui::EnvPointer", 2);

} // namespace qz::engine::gui
