#include "qz/sys/UserLocale.h"

#include "platform/sys/FakeLocaleInfo.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::sys;
using qz::platform::sys::FakeLocaleInfo;
using qz::platform::sys::LocaleInfo;
using qz::platform::sys::test::ScopedBackEnd;

TEST(UserLocaleTest, LanguageCodes)
{
    FakeLocaleInfo locale;
    ScopedBackEnd<LocaleInfo> installed(locale);
    const struct
    {
        const char* language;
        const char* code;
    } cases[] = {
        {"cs", "cz"}, {"da", "dk"}, {"de", "de"}, {"es", "es"}, {"fi", "fi"}, {"fr", "fr"},
        {"it", "it"}, {"ja", "jp"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"},
        {"sv", "se"}, {"tr", "tr"}, {"nb", "en"}, {"en", "en"}, {"hu", "en"}, {"", "en"},
    };
    for (const auto& c : cases) {
        locale.setLanguage(c.language);
        EXPECT_STREQ(getUserLanguageCode(), c.code) << c.language;
    }
}

TEST(UserLocaleTest, RegionOneOnlyForNorthAmerica)
{
    FakeLocaleInfo locale;
    ScopedBackEnd<LocaleInfo> installed(locale);
    const struct
    {
        int nation;
        int region;
    } cases[] = {{244, 1}, {39, 1}, {0, 2}, {94, 2}};
    for (const auto& c : cases) {
        locale.setNation(c.nation);
        EXPECT_EQ(getUserRegion(), c.region) << c.nation;
    }
}

} // namespace
