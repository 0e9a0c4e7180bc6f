#include "qz/util/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace qz::util {
namespace {

using qz::string::DynamicString;

CommandLineOptions parsed(const char* text)
{
    CommandLineOptions options;
    options.parse(text, static_cast<std::uint32_t>(std::strlen(text)));
    return options;
}

struct Expected
{
    const char* name;
    bool hasValue;
    const char* value;
};

TEST(CommandLineOptions, ParsesTheWordForms)
{
    CommandLineOptions options = parsed(
        "-windowed  -level=  -expr=a=b +mod -dash \"-quoted=two words\" -path=\"C:/a b\" -last");
    EXPECT_FALSE(options.isErrorRecorded()) << options.getErrorMessage().getChars();
    const Expected expected[] = {
        {"windowed", false, ""}, {"level", true, ""},          {"expr", true, "a=b"},
        {"mod", true, "-dash"},  {"quoted", true, "two words"}, {"path", true, "\"C:/a b"},
        {"last", false, ""},
    };
    ASSERT_EQ(options.getOptionCount(), std::size(expected));
    for (std::uint32_t i = 0; i < options.getOptionCount(); ++i) {
        const CommandLineOption& option = options.getOption(i);
        EXPECT_EQ(option.name, DynamicString(expected[i].name)) << i;
        EXPECT_EQ(option.hasValue, expected[i].hasValue) << i;
        EXPECT_EQ(option.value, DynamicString(expected[i].value)) << i;
    }
    EXPECT_TRUE(options.hasOption(DynamicString("mod")));
    EXPECT_TRUE(options.hasValue(DynamicString("level")));
    EXPECT_FALSE(options.hasValue(DynamicString("windowed")));
    EXPECT_FALSE(options.hasOption(DynamicString("absent")));
    EXPECT_FALSE(options.hasValue(DynamicString("absent")));
    EXPECT_EQ(options.getValue(DynamicString("absent")), DynamicString(""));
}

TEST(CommandLineOptions, RecordsOnlyTheFirstErrorAndKeepsParsing)
{
    struct Case
    {
        const char* line;
        const char* message;
        std::uint32_t options;
    };
    const Case cases[] = {
        {"-a x -b - +", "Invalid command line option given. (See command line near parameter \"x\")", 2},
        {"-a +value", "The command line option should be followed by a value. (See command line near parameter "
                      "\"value\")",
         1},
        {"- -a", "Invalid command line option given. (See command line near parameter \"-\")", 1},
        {"-a +b", "The command line option should be followed by a value. (See command line near parameter \"b\")",
         1},
    };
    for (const Case& c : cases) {
        const CommandLineOptions options = parsed(c.line);
        EXPECT_TRUE(options.isErrorRecorded()) << c.line;
        EXPECT_EQ(options.getErrorMessage(), DynamicString(c.message)) << c.line;
        EXPECT_EQ(options.getOptionCount(), c.options) << c.line;
    }
}

TEST(CommandLineOptions, FirstOccurrenceAnswersAFreshLookupAndCopiesAreWhole)
{
    CommandLineOptions options = parsed("-a=1 -b -a=2");
    EXPECT_EQ(options.findOption(DynamicString("a")), 0);
    EXPECT_EQ(options.findOption(DynamicString("b")), 1);
    EXPECT_EQ(options.findOption(DynamicString("a")), 2) << "the remembered index points just before it";

    const CommandLineOptions copy = options;
    EXPECT_EQ(copy.getOptionCount(), 3u);
    options.parse("", 0);
    EXPECT_EQ(options.getOptionCount(), 0u);
    EXPECT_EQ(copy.getOption(2).value, DynamicString("2"));
}

TEST(CommandLineOptions, ArgumentsWithBlanksStayOneValue)
{
    const char* argv[] = {"/usr/bin/game", "-mod=custom/12/my mod.qzq", "+name", "two words", "-x"};
    CommandLineOptions options;
    options.parseArguments(5, argv);
    EXPECT_FALSE(options.isErrorRecorded());
    EXPECT_EQ(options.getValue(DynamicString("mod")), DynamicString("custom/12/my mod.qzq"));
    EXPECT_EQ(options.getValue(DynamicString("name")), DynamicString("two words"));
    EXPECT_TRUE(options.hasOption(DynamicString("x")));
}

TEST(CommandLineOptions, TypedValues)
{
    CommandLineOptions options = parsed("-i=-42 -big=2147483648 -min=-2147483648 -bad=4x -t=TRUE -f=false -one=1 "
                                        "-fl=-1.5f -fi=3 -dot=.5 -end=5. -flag");
    std::int32_t i = 0;
    EXPECT_TRUE(options.getIntValue(DynamicString("i"), i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(options.getIntValue(DynamicString("min"), i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_FALSE(options.getIntValue(DynamicString("big"), i));
    EXPECT_FALSE(options.getIntValue(DynamicString("bad"), i));
    EXPECT_FALSE(options.getIntValue(DynamicString("flag"), i));

    bool b = false;
    EXPECT_TRUE(options.getBoolValue(DynamicString("t"), b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(options.getBoolValue(DynamicString("f"), b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(options.getBoolValue(DynamicString("one"), b));

    float f = 0;
    EXPECT_TRUE(options.getFloatValue(DynamicString("fl"), f));
    EXPECT_EQ(f, -1.5f);
    EXPECT_TRUE(options.getFloatValue(DynamicString("fi"), f));
    EXPECT_EQ(f, 3.0f);
    EXPECT_FALSE(options.getFloatValue(DynamicString("dot"), f));
    EXPECT_FALSE(options.getFloatValue(DynamicString("end"), f));
    EXPECT_FALSE(options.getFloatValue(DynamicString("absent"), f));
}

} // namespace
} // namespace qz::util
