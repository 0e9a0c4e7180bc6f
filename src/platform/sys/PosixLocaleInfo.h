#pragma once

#include "platform/sys/Environment.h"
#include "platform/sys/LocaleInfo.h"

namespace qz::platform::sys {

/// Language and country from the locale name of the messages category: LC_ALL, else
/// LC_MESSAGES, else LANG, in the form language[_TERRITORY][.codeset][@modifier].
class PosixLocaleInfo : public LocaleInfo
{
public:
    explicit PosixLocaleInfo(Environment environment = processEnvironment());

    std::string uiLanguage() const override;
    int nationId() const override;

private:
    const char* localeName() const;

    Environment m_environment;
};

} // namespace qz::platform::sys
