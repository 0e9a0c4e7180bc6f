#pragma once

#include <cstddef>

namespace qz::sys {

/// The longest clipboard text getClipboardText hands out.
constexpr std::size_t maxClipboardTextLength = 131072;

/// Places a copy of text on the clipboard.
void setClipboardText(const char* text);

/// The clipboard's text, cut to maxClipboardTextLength characters, in one static buffer
/// (main thread only); "" when there is none.
const char* getClipboardText();

} // namespace qz::sys
