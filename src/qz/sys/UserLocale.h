#pragma once

namespace qz::sys {

/// The user interface's language as the game's two-letter code: "cz", "dk", "de", "es",
/// "fi", "fr", "it", "jp", "pl", "pt", "ro", "ru", "se", "tr", and "en" for any other.
const char* getUserLanguageCode();

/// 1 when the user lives in Canada or the United States, otherwise 2.
int getUserRegion();

} // namespace qz::sys
