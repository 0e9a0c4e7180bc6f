#include "qz/engine/gui/WidgetFlags.h"

#include "qz/string/DynamicString.h"

#include <string>

namespace qz::engine::gui {

const char* makeWidgetFlagString(const char* extra)
{
    std::string text = "NoNetSync|EditorHint_Icon_GUIWidget";
    if (extra != nullptr && extra[0] != '\0')
    {
        text += '|';
        text += extra;
    }
    qz::string::DynamicString interned(text.data(), text.size(), true);
    return interned.getChars();
}

} // namespace qz::engine::gui
