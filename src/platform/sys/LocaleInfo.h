#pragma once

#include <string>

namespace qz::platform::sys {

/// The user's language and country.
class LocaleInfo
{
public:
    /// Nation ids the engine tells apart; every other country is unknownNation.
    static constexpr int unknownNation = 0;
    static constexpr int nationCanada = 39;
    static constexpr int nationUnitedStates = 244;

    virtual ~LocaleInfo() = default;

    /// The user interface's language as a lower-case ISO 639 code ("de", "pt"), or "" when
    /// unknown. Serves the system helpers' language code.
    virtual std::string uiLanguage() const = 0;
    /// The user's nation: nationCanada, nationUnitedStates or unknownNation (each caller
    /// then takes its own default). Serves the system helpers' region.
    virtual int nationId() const = 0;

    /// The back end in use: the installed one, else the POSIX one.
    static LocaleInfo& current();
    /// Installs a back end (null: back to the POSIX one); not owned.
    static void install(LocaleInfo* backEnd);
};

} // namespace qz::platform::sys
