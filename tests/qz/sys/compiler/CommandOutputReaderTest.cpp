#include "qz/sys/compiler/CommandOutputReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::sys::compiler::CommandOutputReader;
using qz::sys::compiler::MSVCCompiler;

class RecordingLogger : public MSVCCompiler::IErrorLogger
{
public:
    void logError(const char* a, const char* b, const char* c, const char* d) override
    {
        messages.push_back(std::string(a) + b + c + d);
    }
    std::vector<std::string> messages;
};

TEST(CommandOutputReaderTest, ReportsLinesSplitAnywhereAndLeavesOutLinkerWarnings)
{
    RecordingLogger logger;
    CommandOutputReader reader(logger);
    for (const char* chunk : {"World.cpp(3): error C2065: 'x' : undecl", "ared\r", "\nMain.obj : warning LNK4",
                              "075: ignoring '/EDITANDCONTINUE'\r\n", "\n", "last line without its end"}) {
        reader.read(chunk);
    }
    EXPECT_FALSE(reader.succeeded()) << "a run that has not ended has not succeeded";
    EXPECT_TRUE(reader.end(0));
    EXPECT_TRUE(reader.succeeded());
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"  World.cpp(3): error C2065: 'x' : undeclared", "  ",
                                                         "  last line without its end"}));
}

TEST(CommandOutputReaderTest, OnlyTheRunnersEndLineJudgesTheRun)
{
    struct Case
    {
        std::vector<const char*> chunks;
        int errorLevel;
        bool succeeded;
    };
    const Case cases[] = {
        {{"compiling\n"}, 2, false},
        {{"compiling\n"}, 0, true},
        {{"compiling\n"}, -1, false},
        // A tool's own end line, even split across reads, is only output.
        {{"******** EN", "D 0\r\n"}, 2, false},
        {{"******** END 0\r\n"}, 137, false},
        {{"******** END 2\r\n"}, 0, true},
    };
    for (const Case& c : cases) {
        RecordingLogger logger;
        CommandOutputReader reader(logger);
        for (const char* chunk : c.chunks) {
            reader.read(chunk);
        }
        EXPECT_EQ(reader.end(c.errorLevel), c.succeeded) << c.chunks.front() << " " << c.errorLevel;
        EXPECT_EQ(logger.messages.size(), 1u);
    }
}

} // namespace
