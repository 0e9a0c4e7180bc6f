#include "platform/sys/PosixLocaleInfo.h"

#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using qz::platform::sys::LocaleInfo;
using qz::platform::sys::PosixLocaleInfo;
using qz::platform::sys::test::tableEnvironment;

TEST(PosixLocaleInfoTest, LanguageAndNationFromTheMessagesLocale)
{
    const struct
    {
        std::map<std::string, std::string> environment;
        const char* language;
        int nation;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de", LocaleInfo::unknownNation},
        {{{"LANG", "en_US.UTF-8"}}, "en", LocaleInfo::nationUnitedStates},
        {{{"LANG", "fr_CA"}}, "fr", LocaleInfo::nationCanada},
        {{{"LANG", "pt_BR.UTF-8@euro"}}, "pt", LocaleInfo::unknownNation},
        {{{"LANG", "nb_NO.UTF-8"}}, "nb", LocaleInfo::unknownNation},
        {{{"LANG", "ast_ES"}}, "ast", LocaleInfo::unknownNation},
        {{{"LANG", "en_us"}}, "en", LocaleInfo::nationUnitedStates},
        {{{"LANG", "C.UTF-8"}}, "", LocaleInfo::unknownNation},
        {{{"LANG", "POSIX"}}, "", LocaleInfo::unknownNation},
        {{{"LANG", "en_USA"}}, "en", LocaleInfo::unknownNation},
        {{}, "", LocaleInfo::unknownNation},
        // LC_ALL, then LC_MESSAGES, then LANG.
        {{{"LC_ALL", "sv_SE"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "en_US"}}, "sv", LocaleInfo::unknownNation},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "it_IT"}, {"LANG", "en_US"}}, "it", LocaleInfo::unknownNation},
    };
    for (const auto& c : cases) {
        const PosixLocaleInfo locale(tableEnvironment(c.environment));
        EXPECT_EQ(locale.uiLanguage(), c.language);
        EXPECT_EQ(locale.nationId(), c.nation);
    }
}

} // namespace
