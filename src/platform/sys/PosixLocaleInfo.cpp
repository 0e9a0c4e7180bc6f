#include "platform/sys/PosixLocaleInfo.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace qz::platform::sys {

namespace {

/// Characters up to the first of stops (or the end).
std::size_t spanUntil(const char* text, const char* stops)
{
    return std::strcspn(text, stops);
}

bool allLetters(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

PosixLocaleInfo::PosixLocaleInfo(Environment environment) : m_environment(std::move(environment)) {}

const char* PosixLocaleInfo::localeName() const
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = nonEmptyVariable(m_environment, name)) {
            return value;
        }
    }
    return nullptr;
}

std::string PosixLocaleInfo::uiLanguage() const
{
    const char* locale = localeName();
    if (locale == nullptr) {
        return std::string();
    }
    const std::size_t length = spanUntil(locale, "_.@");
    // ISO 639 codes have two or three letters, which also leaves out "C" and "POSIX".
    if (length < 2 || length > 3 || !allLetters(locale, length)) {
        return std::string();
    }
    std::string language(locale, length);
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

int PosixLocaleInfo::nationId() const
{
    const char* locale = localeName();
    if (locale == nullptr) {
        return unknownNation;
    }
    const char* underscore = std::strchr(locale, '_');
    const std::size_t languageLength = spanUntil(locale, "_.@");
    if (underscore == nullptr || underscore != locale + languageLength) {
        return unknownNation;
    }
    const char* territory = underscore + 1;
    const std::size_t length = spanUntil(territory, ".@");
    if (length != 2) {
        return unknownNation;
    }
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(territory[0])));
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(territory[1])));
    if (first == 'U' && second == 'S') {
        return nationUnitedStates;
    }
    if (first == 'C' && second == 'A') {
        return nationCanada;
    }
    return unknownNation;
}

} // namespace qz::platform::sys
