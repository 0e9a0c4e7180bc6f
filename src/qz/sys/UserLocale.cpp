#include "qz/sys/UserLocale.h"

#include "platform/sys/LocaleInfo.h"

#include <string>

namespace qz::sys {

namespace {

struct LanguageCode
{
    const char* iso;
    const char* game;
};

// The languages the game tells apart, by their ISO 639 codes; the game's own codes
// differ for Czech, Danish, Japanese and Swedish.
constexpr LanguageCode languageCodes[] = {
    {"cs", "cz"}, {"da", "dk"}, {"de", "de"}, {"es", "es"}, {"fi", "fi"}, {"fr", "fr"}, {"it", "it"},
    {"ja", "jp"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"}, {"sv", "se"}, {"tr", "tr"},
};

} // namespace

const char* getUserLanguageCode()
{
    const std::string language = platform::sys::LocaleInfo::current().uiLanguage();
    for (const LanguageCode& code : languageCodes) {
        if (language == code.iso) {
            return code.game;
        }
    }
    return "en";
}

int getUserRegion()
{
    const int nation = platform::sys::LocaleInfo::current().nationId();
    return nation == platform::sys::LocaleInfo::nationCanada || nation == platform::sys::LocaleInfo::nationUnitedStates
               ? 1
               : 2;
}

} // namespace qz::sys
