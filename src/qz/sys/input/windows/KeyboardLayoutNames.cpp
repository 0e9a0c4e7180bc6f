#include "qz/sys/input/windows/KeyboardLayoutNames.h"

#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardLayout.h"
#include "qz/lang/SingletonsHolder.h"

#include <string>

namespace qz::sys::input::windows {

namespace {

struct LayoutName
{
    const char* identifier;
    const char* name;
};

constexpr LayoutName kLayoutNames[] = {
    {"00000423", "Belarusian"},
    {"0001080C", "Belgian (Comma)"},
    {"0000080C", "Belgian (Period)"},
    {"00000809", "British"},
    {"00010402", "Bulgarian (Latin)"},
    {"00000402", "Bulgarian"},
    {"00001009", "Canadian Multilingual"},
    {"00011009", "Canadian Standard"},
    {"0000041A", "Croatian"},
    {"00020405", "Czech (Programmers)"},
    {"00010405", "Czech (Qwerty)"},
    {"00000405", "Czech"},
    {"00000406", "Danish"},
    {"00000413", "Dutch"},
    {"00000813", "Dutch"},
    {"00000425", "Estonian"},
    {"00000438", "Faeroe Islands"},
    {"0000040B", "Finnish"},
    {"00000C0C", "French Canadian"},
    {"0000040C", "French"},
    {"00010407", "German (IBM)"},
    {"00000407", "German (Standard)"},
    {"00010408", "Greek IBM 220"},
    {"00030408", "Greek IBM 319"},
    {"00020408", "Greek Latin IBM 220"},
    {"00040408", "Greek Latin IBM 319"},
    {"00050408", "Greek Latin"},
    {"00000408", "Greek"},
    {"0001040E", "Hungarian (101 keys)"},
    {"0000040E", "Hungarian"},
    {"0000040F", "Icelandic"},
    {"00001809", "Irish"},
    {"00010410", "Italian 142"},
    {"00000410", "Italian"},
    {"0000080A", "Latin American"},
    {"0000100A", "Latin American"},
    {"0000140A", "Latin American"},
    {"0000180A", "Latin American"},
    {"00001C0A", "Latin American"},
    {"0000200A", "Latin American"},
    {"0000240A", "Latin American"},
    {"0000280A", "Latin American"},
    {"00002C0A", "Latin American"},
    {"0000300A", "Latin American"},
    {"0000340A", "Latin American"},
    {"0000380A", "Latin American"},
    {"00003C0A", "Latin American"},
    {"0000400A", "Latin American"},
    {"0000440A", "Latin American"},
    {"0000480A", "Latin American"},
    {"00004C0A", "Latin American"},
    {"0000500A", "Latin American"},
    {"00010426", "Latvian (Latin)"},
    {"00000426", "Latvian"},
    {"00000427", "Lithuanian (IBM)"},
    {"00010427", "Lithuanian"},
    {"0000042F", "Macedonian (FYROM)"},
    {"00000414", "Norwegian"},
    {"00000814", "Norwegian"},
    {"00010415", "Polish (Programmers)"},
    {"00000415", "Polish"},
    {"00010416", "Portuguese (Br ABNT2)"},
    {"00000416", "Portuguese (Br std)"},
    {"00000816", "Portuguese (Standard)"},
    {"00000418", "Romanian"},
    {"00010419", "Russian (Typewriter)"},
    {"00000419", "Russian"},
    {"00010C1A", "Serbian (Latin)"},
    {"00000C1A", "Serbian"},
    {"0001041B", "Slovak (Qwerty)"},
    {"0000041B", "Slovak"},
    {"00000424", "Slovenian"},
    {"00000C0A", "Spanish Modern"},
    {"00000403", "Spanish Traditional"},
    {"0000040A", "Spanish Traditional"},
    {"0000042D", "Spanish Traditional"},
    {"0000041D", "Swedish"},
    {"0000100C", "Swiss French"},
    {"00000807", "Swiss German"},
    {"0001041F", "Turkish (F type)"},
    {"0000041F", "Turkish (Q type)"},
    {"00000422", "Ukrainian"},
    {"00000409", "United States 101"},
    {"00002009", "United States 101"},
    {"00002409", "United States 101"},
    {"00020409", "United States-Dvorak"},
    {"00010409", "United States-Intl"},
    {"00030409", "United States-LH Dvk"},
    {"00040409", "United States-RH Dvk"},
};

} // namespace

KeyboardLayoutNames::KeyboardLayoutNames()
{
    for (const LayoutName& entry : kLayoutNames) {
        names_.emplace(qz::string::TemporaryHeapString(entry.identifier), qz::string::DynamicString(entry.name));
    }
}

KeyboardLayoutNames* KeyboardLayoutNames::getInstance()
{
    static KeyboardLayoutNames* instance = nullptr;
    return qz::lang::getSingleton(instance, [] { return new KeyboardLayoutNames(); });
}

const qz::string::DynamicString* KeyboardLayoutNames::find(const char* identifier) const
{
    const auto found = names_.find(qz::string::TemporaryHeapString(identifier));
    return found != names_.end() ? &found->second : nullptr;
}

qz::string::DynamicString getKeyboardLayoutName()
{
    const std::string identifier = qz::platform::input::InputSystem::current().layout().name();
    if (identifier.empty()) {
        return qz::string::DynamicString();
    }
    std::string text = identifier;
    if (const qz::string::DynamicString* name = KeyboardLayoutNames::getInstance()->find(identifier.c_str())) {
        text += " (";
        text += name->getChars();
        text += ")";
    }
    return qz::string::DynamicString(text.c_str());
}

} // namespace qz::sys::input::windows
