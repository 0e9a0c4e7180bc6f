#include "qz/engine/base/NameCheck.h"

#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::base {
namespace {

using qz::string::DynamicString;
using qz::string::TemporaryHeapString;

/// Runs a sanitiser on both string types and checks they agree.
template <typename Sanitise>
std::string sanitised(const std::string& text, Sanitise sanitise)
{
    DynamicString interned(text.data(), text.size());
    sanitise(interned);
    TemporaryHeapString edited(text.data(), static_cast<std::uint32_t>(text.size()));
    sanitise(edited);
    const std::string fromInterned(interned.toStringView());
    EXPECT_EQ(fromInterned, std::string(edited.getChars(), edited.getLength())) << text;
    EXPECT_EQ(fromInterned.size(), text.size()) << text;
    return fromInterned;
}

std::string identifier(const std::string& text)
{
    return sanitised(text, [](auto& s) { sanitiseIdentifier(s); });
}

std::string pathName(const std::string& text)
{
    return sanitised(text, [](auto& s) { sanitisePathName(s); });
}

std::string singleLine(const std::string& text)
{
    return sanitised(text, [](auto& s) { makeSingleLine(s); });
}

TEST(NameCheck, SanitisersReplaceForbiddenCharactersOneForOne)
{
    EXPECT_EQ(identifier("Wall-Left.2"), "Wall_Left_2");
    EXPECT_EQ(pathName("Wall-Left.2"), "Wall_Left.2");
    EXPECT_EQ(pathName("a/b[1]"), "a/b[1]");
    EXPECT_EQ(pathName("a/b[1]@c"), "a/b[1]@c");
    EXPECT_EQ(identifier("\xC3\xA4 x\t"), "___x_");
    EXPECT_EQ(identifier(std::string("a\0b", 3)), "a_b");
    EXPECT_EQ(identifier(""), "");
    EXPECT_EQ(singleLine("first\r\nsecond"), "first  second");
    EXPECT_EQ(singleLine("a\rb\nc-d"), "a b c-d");
}

TEST(NameCheck, InternedResultIsTheSharedRecordOfTheNewText)
{
    DynamicString name("Wall-Left.2");
    sanitiseIdentifier(name);
    EXPECT_EQ(name, DynamicString("Wall_Left_2"));

    // Past the scratch text's inline room the result is the same.
    const std::string longText(300, '-');
    EXPECT_EQ(identifier(longText), std::string(300, '_'));
}

TEST(NameCheck, IsIdentifierAcceptsOnlyIdentifierCharacters)
{
    EXPECT_TRUE(isIdentifier(DynamicString("")));
    EXPECT_TRUE(isIdentifier(DynamicString("Crate_02")));
    EXPECT_FALSE(isIdentifier(DynamicString("Crate.02")));
    EXPECT_FALSE(isIdentifier(DynamicString(std::string_view("ab\0", 3))));
}

TEST(NameCheck, FindSubstringGivesTheFirstPosition)
{
    const DynamicString text("abcabc");
    EXPECT_EQ(findSubstring(text, "bc"), 1);
    EXPECT_EQ(findSubstring(text, "abc"), 0);
    EXPECT_EQ(findSubstring(text, ""), 0);
    EXPECT_EQ(findSubstring(text, "cab"), 2);
    EXPECT_EQ(findSubstring(text, "bcd"), -1);
    EXPECT_EQ(findSubstring(text, "abcabcd"), -1);
    EXPECT_EQ(findSubstring(DynamicString(""), ""), 0);
    EXPECT_EQ(findSubstring(text, nullptr), -1);
    EXPECT_TRUE(containsSubstring(text, "ca"));
    EXPECT_FALSE(containsSubstring(text, "cc"));
}

TEST(NameCheck, ValidReferenceNames)
{
    const std::string elevenLetters = "a.b.c.d.e.f.g.h.i.j.k";
    const struct
    {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"abc", true},
        {".abc", false},
        {"-abc", false},
        {"a.b.c.d", true},
        {"a.b", true},
        {elevenLetters, false},
        {elevenLetters + ".smcook", true},
        {elevenLetters + ".cmcook", true},
        {elevenLetters + ".ccmcook", true},
        {"ModCom" + elevenLetters, true},
        {"a@b@c@d@e@f@g@h", false},
        {"a@b@c@d@e@f@g", true},
        {"a[1]", false},
        {"a@b[1]", true},
        {"a@" + elevenLetters, false},
        {"a@b@" + elevenLetters, true},
        {"a b-c", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidReferenceName(DynamicString(c.text.c_str())), c.valid) << c.text;
}

} // namespace
} // namespace qz::engine::base
