#pragma once

namespace qz::engine::gui {

/// The class flag text of GUI widget classes: "NoNetSync|EditorHint_Icon_GUIWidget", then "|"
/// and extra when extra is not empty. The text is interned for good, so classes may keep it.
const char* makeWidgetFlagString(const char* extra);

} // namespace qz::engine::gui
