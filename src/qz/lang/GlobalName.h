#pragma once

namespace qz::lang {

/// Keeps a copy of a text shorter than 255 characters as the process's global name; a
/// longer or missing text is ignored.
void setGlobalName(const char* text);

/// The last global name kept ("" until one is set).
const char* getGlobalName();

} // namespace qz::lang
