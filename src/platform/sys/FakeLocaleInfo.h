#pragma once

#include "platform/sys/LocaleInfo.h"

#include <string>
#include <utility>

namespace qz::platform::sys {

/// Language and nation a test sets ("" and unknownNation until then).
class FakeLocaleInfo : public LocaleInfo
{
public:
    std::string uiLanguage() const override { return m_language; }
    int nationId() const override { return m_nation; }

    void setLanguage(std::string language) { m_language = std::move(language); }
    void setNation(int nation) { m_nation = nation; }

private:
    std::string m_language;
    int m_nation = unknownNation;
};

} // namespace qz::platform::sys
