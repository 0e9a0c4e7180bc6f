#include "qz/util/OptionsFileModifier.h"
#include "qz/util/IOptionsFileModifierErrorListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using qz::util::OptionsFileModifier;

struct RecordingListener : qz::util::IOptionsFileModifierErrorListener
{
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, int>> lineErrors;

    void onWarning(const char* text) override { warnings.emplace_back(text); }
    void onError(const char* text) override { errors.emplace_back(text); }
    void onErrorAtLine(const char* text, int lineNumber) override { lineErrors.emplace_back(text, lineNumber); }

    bool quiet() const { return warnings.empty() && errors.empty() && lineErrors.empty(); }
    void clear()
    {
        warnings.clear();
        errors.clear();
        lineErrors.clear();
    }
};

bool loadText(OptionsFileModifier& options, const std::string& text)
{
    return options.loadFromMemory(text.data(), text.size());
}

std::string writeText(const OptionsFileModifier& options)
{
    std::vector<char> buffer(1 << 20);
    const int length = options.writeToBuffer(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_GE(length, 0);
    return length < 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OptionsFileModifierFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qz-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

const char* const expectedSetOption = "Expected a setOption(...) line.";
const char* const missingParenthesis = "Missing the closing parenthesis for a setOption(...) line.";
const char* const expectedParameters = "Expected 3 comma separated parameters: module name, property name and value.";
const char* const propertyQuotes = "The property name must be given within double-quotes.";

TEST(OptionsFileModifier, BadLineIsReportedAtItsLineWithEitherLineEnd)
{
    for (const char* lineEnd : {"\r\n", "\n"})
    {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
        const std::string text = std::string("-- settings") + lineEnd + "setOption(renderingModule, \"ScreenWidth\", 1920)"
                                 + lineEnd + "rubbish" + lineEnd;
        RecordingListener listener;
        OptionsFileModifier options(&listener);
        ASSERT_TRUE(loadText(options, text));
        ASSERT_EQ(listener.lineErrors.size(), 1u);
        EXPECT_EQ(listener.lineErrors[0], std::make_pair(std::string(expectedSetOption), 3));
        EXPECT_TRUE(options.hasErrors());
        EXPECT_EQ(options.getOptionCount(), 2);
        EXPECT_EQ(options.getInt("renderingModule", "ScreenWidth"), 1920);
    }
}

TEST(OptionsFileModifier, MalformedLinesAreReportedAndDropped)
{
    struct Case
    {
        const char* line;
        std::vector<const char*> messages;
        bool kept;
    };
    const Case cases[] = {
        {"setOption(renderingModule, ScreenWidth, 1920)", {propertyQuotes}, false},
        {"setOption(renderingModule, \"\", 1920)", {propertyQuotes}, false},
        {"setOption(renderingModule, \"ScreenWidth\")", {expectedParameters}, false},
        {"SetOption(renderingModule, \"ScreenWidth\", 1920)", {expectedSetOption}, false},
        {"setOption(", {missingParenthesis, expectedParameters}, false},
        // Without its closing parenthesis the line is reported but still read.
        {"setOption(renderingModule, \"ScreenWidth\", 1920", {missingParenthesis}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        RecordingListener listener;
        OptionsFileModifier options(&listener);
        ASSERT_TRUE(loadText(options, std::string("\n") + c.line + "\n"));
        ASSERT_EQ(listener.lineErrors.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(listener.lineErrors[i], std::make_pair(std::string(c.messages[i]), 2));
        EXPECT_TRUE(options.hasErrors());
        EXPECT_EQ(options.hasOption("renderingModule", "ScreenWidth"), c.kept);
    }
}

TEST(OptionsFileModifier, BlanksAroundTheClosingParenthesis)
{
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(loadText(options, "setOption(renderingModule, \"ScreenWidth\", 1920) \t \n"));
    EXPECT_TRUE(listener.quiet());
    EXPECT_STREQ(options.getValueText("renderingModule", "ScreenWidth"), "1920");

    // Blanks before ')' stay in the value, which then reads only loosely as an integer.
    ASSERT_TRUE(loadText(options, "setOption(renderingModule, \"ScreenWidth\", 1920  )\n"));
    EXPECT_STREQ(options.getValueText("renderingModule", "ScreenWidth"), "1920  ");
    EXPECT_EQ(listener.warnings.size(), 1u);
    EXPECT_EQ(options.getInt("renderingModule", "ScreenWidth"), 1920);
    EXPECT_FALSE(options.hasErrors());
}

TEST(OptionsFileModifier, KnownValuesAreCheckedByTheirType)
{
    struct Case
    {
        const char* module;
        const char* property;
        const char* value;
        int warnings;
        int errors;
    };
    const Case cases[] = {
        {"renderingModule", "RefreshRate", "0", 0, 0},
        {"renderingModule", "RefreshRate", "-60", 0, 0},
        {"renderingModule", "RefreshRate", "abc", 0, 1},
        {"renderingModule", "RefreshRate", "12px", 1, 0},
        {"renderingModule", "RefreshRate", "", 1, 0},
        {"renderingModule", "RefreshRate", "99999999999", 1, 0},
        {"renderingModule", "VSync", "true", 0, 0},
        {"renderingModule", "VSync", "false", 0, 0},
        {"renderingModule", "VSync", "TRUE", 1, 0},
        {"renderingModule", "VSync", "0", 1, 0},
        {"renderingModule", "VSync", "yes", 0, 1},
        {"localeModule", "GuiLanguage", "\"fr\"", 0, 0},
        {"localeModule", "GuiLanguage", "fr", 0, 1},
        {"localeModule", "GuiLanguage", "\"", 0, 1},
        {"localeModule", "GuiLanguage", "", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + " = " + c.value);
        RecordingListener listener;
        OptionsFileModifier options(&listener);
        const std::string line = std::string("setOption(") + c.module + ", \"" + c.property + "\", " + c.value + ")";
        ASSERT_TRUE(loadText(options, line));
        EXPECT_EQ(static_cast<int>(listener.warnings.size()), c.warnings);
        // A value that cannot be read is reported at its line, like a malformed line.
        EXPECT_TRUE(listener.errors.empty());
        ASSERT_EQ(static_cast<int>(listener.lineErrors.size()), c.errors);
        if (c.errors > 0)
        {
            EXPECT_EQ(listener.lineErrors[0].second, 1);
        }
        EXPECT_FALSE(options.hasErrors());
        EXPECT_FALSE(options.hasUnknownOptions());
    }
}

TEST(OptionsFileModifier, TypedReadersConvertAndReportWithTheExactTexts)
{
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(loadText(options, "setOption(renderingModule, \"RefreshRate\", abc)\n"
                                  "setOption(renderingModule, \"Anisotropy\", 12px)\n"
                                  "setOption(renderingModule, \"VSync\", TRUE)\n"
                                  "setOption(renderingModule, \"ShowGlow\", yes)\n"
                                  "setOption(localeModule, \"GuiLanguage\", \"fr\")\n"
                                  "setOption(localeModule, \"AudioLanguage\", fr)\n"
                                  "setOption(myModule, \"Scale\", 2.5)\n"));
    listener.clear();

    EXPECT_EQ(options.getInt("renderingModule", "RefreshRate"), 0);
    ASSERT_EQ(listener.lineErrors.size(), 1u);
    EXPECT_EQ(listener.lineErrors[0],
              std::make_pair(std::string("Could not parse the value for module \"renderingModule\" property "
                                         "\"RefreshRate\" as integer type. (The string to parse was: \"abc\".)"),
                             1));
    EXPECT_EQ(options.getInt("renderingModule", "Anisotropy"), 12);
    ASSERT_EQ(listener.warnings.size(), 1u);
    EXPECT_EQ(listener.warnings[0], "Parsing for module \"renderingModule\" property \"Anisotropy\" value was loosely "
                                    "interpreted as integer type, though the string did not appear to be of that type.");
    EXPECT_TRUE(options.getBool("renderingModule", "VSync"));
    EXPECT_FALSE(options.getBool("renderingModule", "ShowGlow"));
    EXPECT_STREQ(options.getString("localeModule", "GuiLanguage"), "fr");
    EXPECT_STREQ(options.getString("localeModule", "AudioLanguage"), "");
    EXPECT_FLOAT_EQ(options.getFloat("myModule", "Scale"), 2.5f);
    ASSERT_EQ(listener.lineErrors.size(), 3u);
    EXPECT_EQ(listener.lineErrors[1].second, 4);
    EXPECT_EQ(listener.lineErrors[2].second, 6);
    EXPECT_EQ(listener.warnings.size(), 2u);

    // A value set since the load has no line.
    options.setValueText("renderingModule", "RefreshRate", "abc");
    options.getInt("renderingModule", "RefreshRate");
    EXPECT_EQ(listener.errors.size(), 1u);
    EXPECT_TRUE(options.hasUnknownOptions());
}

TEST(OptionsFileModifier, MissingOptionsFallBackToTheBuiltInDefaults)
{
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(loadText(options, "setOption(myModule, \"Speed\", 7)\n"));

    EXPECT_FALSE(options.hasOption("renderingModule", "ScreenHeight"));
    EXPECT_EQ(options.getInt("renderingModule", "ScreenHeight"), 720);
    EXPECT_TRUE(options.getBool("renderingModule", "DistortionEnabled"));
    EXPECT_STREQ(options.getString("audioModule", "AudioLanguage"), "english_us_/");
    EXPECT_STREQ(options.getKnownValueText("localeModule", "GuiLanguage"), "\"en\"");

    EXPECT_EQ(options.getInt("myModule", "Missing"), 0);
    EXPECT_EQ(options.getString("myModule", "Missing"), nullptr);
    EXPECT_EQ(options.getKnownValueText("myModule", "Speed"), nullptr);
    EXPECT_STREQ(options.getValueText("myModule", "Speed"), "7");
    // Names compare exactly.
    EXPECT_EQ(options.getValueText("RenderingModule", "ScreenHeight"), nullptr);
    EXPECT_TRUE(listener.quiet());
}

TEST(OptionsFileModifier, IntegersOutOfRangeSaturateWithALooseWarning)
{
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(loadText(options, "setOption(m, \"Big\", 99999999999)\nsetOption(m, \"Small\", -99999999999)\n"
                                  "setOption(m, \"Edge\", 2147483647)\n"));
    EXPECT_EQ(options.getInt("m", "Big"), INT_MAX);
    EXPECT_EQ(options.getInt("m", "Small"), INT_MIN);
    EXPECT_EQ(options.getInt("m", "Edge"), INT_MAX);
    ASSERT_EQ(listener.warnings.size(), 2u);
    EXPECT_NE(listener.warnings[0].find("\"Big\" value was loosely interpreted as integer"), std::string::npos);
    EXPECT_TRUE(listener.errors.empty() && listener.lineErrors.empty());
}

TEST(OptionsFileModifier, WritingKeepsCommentsAndUnknownOptionsInOrder)
{
    OptionsFileModifier options;
    ASSERT_TRUE(loadText(options, "  \t-- Screen  \r\n"
                                  "\r\n"
                                  "   \r\n"
                                  "setOption(renderingModule,\"ScreenWidth\",\t1920)\r\n"
                                  "setOption(myModule,   \"Custom\", \"x\")  \n"
                                  "--tail"));
    EXPECT_TRUE(options.hasUnknownOptions());
    EXPECT_FALSE(options.hasErrors());
    options.setInt("renderingModule", "ScreenHeight", 1080);
    options.setInt("renderingModule", "ScreenWidth", 2560);

    EXPECT_EQ(writeText(options), "-- Screen  \r\n"
                                  "setOption(renderingModule, \"ScreenWidth\", 2560)\r\n"
                                  "setOption(myModule, \"Custom\", \"x\")\r\n"
                                  "--tail\r\n"
                                  "setOption(renderingModule, \"ScreenHeight\", 1080)\r\n");

    const char* module = nullptr;
    const char* property = nullptr;
    EXPECT_EQ(options.getOptionCount(), 5);
    EXPECT_FALSE(options.getOptionAt(0, &module, &property));
    ASSERT_TRUE(options.getOptionAt(2, &module, &property));
    EXPECT_STREQ(module, "myModule");
    EXPECT_STREQ(property, "Custom");
    EXPECT_FALSE(options.getOptionAt(5, &module, &property));
    EXPECT_FALSE(options.getOptionAt(-1, &module, &property));
}

TEST(OptionsFileModifier, SettersFormatValues)
{
    OptionsFileModifier options;
    options.setInt("m", "I", -3);
    options.setBool("m", "B", false);
    options.setFloat("m", "F", 0.5f);
    options.setString("m", "S", "en");
    EXPECT_EQ(writeText(options), "setOption(m, \"I\", -3)\r\n"
                                  "setOption(m, \"B\", false)\r\n"
                                  "setOption(m, \"F\", 0.500000)\r\n"
                                  "setOption(m, \"S\", \"en\")\r\n");
}

// Every value must come back byte for byte, and the written line must stay one line.
TEST(OptionsFileModifier, AwkwardStringsSurviveAWriteAndARead)
{
    const char* const values[] = {
        "a\"b", "a,b", "a\\b", "line1\nline2", "", "trailing\\", "\\\"", ",", "\"", "\\\\",
        "a\r\nb", "tab\there", "\\123", "\x7f\x01", "q\",\"p", "1)", "caf\xc3\xa9", "end\\\",x",
    };
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        OptionsFileModifier writer;
        writer.setString("localeModule", "GuiLanguage", value);
        writer.setString("myModule", "Other", "after");
        const std::string text = writeText(writer);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

        RecordingListener listener;
        OptionsFileModifier reader(&listener);
        ASSERT_TRUE(loadText(reader, text));
        EXPECT_TRUE(listener.quiet());
        EXPECT_EQ(reader.getOptionCount(), 2);
        EXPECT_STREQ(reader.getString("localeModule", "GuiLanguage"), value);
        EXPECT_STREQ(reader.getString("myModule", "Other"), "after");
        // Written again unchanged.
        EXPECT_EQ(writeText(reader), text);
    }
}

TEST(OptionsFileModifier, FilesWrittenBeforeEscapingStillRead)
{
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(loadText(options, "-- written by an older build\r\n"
                                  "setOption(renderingModule, \"ScreenWidth\", 1920)\r\n"
                                  "setOption(renderingModule, \"Windowed\", true)\r\n"
                                  "setOption(localeModule, \"GuiLanguage\", \"de\")\r\n"
                                  "setOption(myModule, \"Doubled\", \"a\\\\b\")\r\n"
                                  "setOption(myModule, \"Raw\", \"C:\\games\\x\")\r\n"
                                  "setOption(myModule, \"Digits\", \"C:\\2014\\x\\12\")\r\n"
                                  "setOption(myModule, \"RawEnd\", \"dir\\\")\r\n"
                                  "setOption(myModule, \"Escaped\", \"say \\\"hi\\\"\")\r\n"
                                  "setOption(myModule, \"Extra\", 1, 2)\r\n"
                                  "setOption(myModule, \"LeadingComma\", ,5)\r\n"));
    EXPECT_TRUE(listener.quiet());
    EXPECT_FALSE(options.hasErrors());
    EXPECT_EQ(options.getInt("renderingModule", "ScreenWidth"), 1920);
    EXPECT_TRUE(options.getBool("renderingModule", "Windowed"));
    EXPECT_STREQ(options.getString("localeModule", "GuiLanguage"), "de");
    EXPECT_STREQ(options.getString("myModule", "Doubled"), "a\\b");
    EXPECT_STREQ(options.getString("myModule", "Raw"), "C:\\games\\x");
    // Only a backslash and three digits naming a control character is the writer's escape.
    EXPECT_STREQ(options.getString("myModule", "Digits"), "C:\\2014\\x\\12");
    EXPECT_STREQ(options.getString("myModule", "RawEnd"), "dir\\");
    EXPECT_STREQ(options.getString("myModule", "Escaped"), "say \"hi\"");
    // A fourth parameter outside quotes: the value is the last one, as it always was.
    EXPECT_STREQ(options.getValueText("myModule", "Extra"), "2");
    EXPECT_STREQ(options.getValueText("myModule", "LeadingComma"), ",5");
}

TEST(OptionsFileModifier, ModificationRulesRewriteLinesAsTheyAreRead)
{
    OptionsFileModifier options;
    options.addModification("oldModule", "Width", "renderingModule", "ScreenWidth", nullptr, nullptr);
    options.addModification("oldModule", "Mode", "renderingModule", "Windowed", "1", "true");
    options.addModification("renderingModule", "ScreenWidth", "renderingModule", "ScreenWidth", "640", "1280");
    const std::string text = "setOption(oldModule, \"Width\", 640)\n"
                             "setOption(oldModule, \"Mode\", 1)\n"
                             "setOption(oldModule, \"Mode\", 2)\n";
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);  // a reload keeps the rules
        ASSERT_TRUE(loadText(options, text));
        EXPECT_EQ(writeText(options), "setOption(renderingModule, \"ScreenWidth\", 1280)\r\n"
                                      "setOption(renderingModule, \"Windowed\", true)\r\n"
                                      "setOption(oldModule, \"Mode\", 2)\r\n");
    }
}

TEST(OptionsFileModifier, WriteFailsWhenTheTextDoesNotFit)
{
    OptionsFileModifier options;
    char small[6000];
    EXPECT_EQ(options.writeToBuffer(small, sizeof(small)), 0);
    options.setInt("m", "A", 1);
    EXPECT_EQ(options.writeToBuffer(small, 4999), -1);
    EXPECT_EQ(options.writeToBuffer(small, 5000), 22);
    // A line longer than the room left must fail, not be cut.
    options.setValueText("m", "Long", std::string(5990, 'x').c_str());
    EXPECT_EQ(options.writeToBuffer(small, sizeof(small)), -1);
}

TEST_F(OptionsFileModifierFiles, SaveAndLoadThroughAFile)
{
    const std::filesystem::path path = folder / "a" / "b" / "options.txt";
    OptionsFileModifier options;
    ASSERT_TRUE(options.load(path.c_str()));  // missing: an empty options file
    EXPECT_EQ(options.getOptionCount(), 0);
    options.setInt("renderingModule", "ScreenWidth", 800);
    options.setString("localeModule", "GuiLanguage", "x\"y,\nz");
    ASSERT_TRUE(options.saveToLoadedFile());  // makes a/ and a/b/
    EXPECT_EQ(readFile(path), writeText(options));

    OptionsFileModifier reread;
    ASSERT_TRUE(reread.load(path.c_str()));
    EXPECT_EQ(reread.getInt("renderingModule", "ScreenWidth"), 800);
    EXPECT_STREQ(reread.getString("localeModule", "GuiLanguage"), "x\"y,\nz");

    ASSERT_TRUE(reread.clearAndSave());
    EXPECT_EQ(readFile(path), "");
    ASSERT_TRUE(reread.load(path.c_str()));  // empty file
    EXPECT_EQ(reread.getOptionCount(), 0);
}

TEST_F(OptionsFileModifierFiles, FailuresLeaveNothingBehind)
{
    OptionsFileModifier options;
    // A folder exists but cannot be read as a file.
    EXPECT_FALSE(options.load(folder.c_str()));
    EXPECT_EQ(options.getOptionCount(), 0);
    EXPECT_FALSE(options.saveToLoadedFile());

    // Text over 1 MiB writes nothing.
    const std::string big(4000, 'x');
    for (int i = 0; i < 300; ++i)
        options.setValueText("m", ("P" + std::to_string(i)).c_str(), big.c_str());
    const std::filesystem::path path = folder / "big.txt";
    EXPECT_FALSE(options.save(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Loaded from memory: there is no file to save to.
    ASSERT_TRUE(options.loadFromMemory("", 0));
    EXPECT_FALSE(options.saveToLoadedFile());
    EXPECT_FALSE(options.save((folder / "missing" / "x.txt").c_str()));
}

TEST(OptionsFileModifier, CurrentFileAnswersForTheProcessUntilItIsGone)
{
    using Current = OptionsFileModifier::Current;
    const char* module = nullptr;
    const char* property = nullptr;
    {
        OptionsFileModifier options;
        OptionsFileModifier::setCurrent(&options);
        EXPECT_EQ(OptionsFileModifier::getCurrent(), &options);
        const std::string text = "setOption(renderingModule, \"ScreenWidth\", 1920)\n"
                                 "setOption(renderingModule, \"Windowed\", true)\n"
                                 "setOption(myModule, \"Scale\", 0.5)\n"
                                 "setOption(localeModule, \"GuiLanguage\", \"de\")\n";
        ASSERT_TRUE(Current::loadFromMemory(text.data(), text.size()));
        EXPECT_EQ(Current::getInt("renderingModule", "ScreenWidth"), 1920);
        EXPECT_EQ(Current::getInt("renderingModule", "ScreenHeight"), 720);
        EXPECT_TRUE(Current::getBool("renderingModule", "Windowed"));
        EXPECT_FLOAT_EQ(Current::getFloat("myModule", "Scale"), 0.5f);
        EXPECT_STREQ(Current::getString("localeModule", "GuiLanguage"), "de");
        EXPECT_EQ(Current::getOptionCount(), 4);
        ASSERT_TRUE(Current::getOptionAt(2, &module, &property));
        EXPECT_STREQ(property, "Scale");
    }
    // The destroyed file is no longer current: the readers answer empty.
    EXPECT_EQ(OptionsFileModifier::getCurrent(), nullptr);
    EXPECT_EQ(Current::getInt("renderingModule", "ScreenWidth"), 0);
    EXPECT_FALSE(Current::getBool("renderingModule", "Windowed"));
    EXPECT_EQ(Current::getFloat("myModule", "Scale"), 0.0f);
    EXPECT_EQ(Current::getString("localeModule", "GuiLanguage"), nullptr);
    EXPECT_FALSE(Current::loadFromMemory("", 0));
    EXPECT_EQ(Current::getOptionCount(), 0);
    EXPECT_FALSE(Current::getOptionAt(0, &module, &property));
}

TEST(OptionsFileModifier, ShippedOptionsFileReadsCleanly)
{
    const char* root = std::getenv("QZ_SOURCE_DIR");
    const std::filesystem::path path = std::filesystem::path(root ? root : ".") / "config" / "options.txt";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    RecordingListener listener;
    OptionsFileModifier options(&listener);
    ASSERT_TRUE(options.load(path.c_str()));
    EXPECT_TRUE(listener.quiet());
    EXPECT_FALSE(options.hasErrors());
    EXPECT_FALSE(options.hasUnknownOptions());
    EXPECT_TRUE(options.hasOption("renderingModule", "ScreenWidth"));
    EXPECT_STREQ(options.getString("localeModule", "GuiLanguage"), "en");
}

} // namespace
