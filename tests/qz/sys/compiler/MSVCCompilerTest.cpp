#include "qz/sys/compiler/MSVCCompiler.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using qz::container::Vector;
using qz::string::DynamicString;
using qz::sys::compiler::MSVCCompiler;
using qz::test::ScratchFolder;
using Project = MSVCCompiler::Project;
using SourceFile = MSVCCompiler::SourceFile;

class RecordingLogger : public MSVCCompiler::IErrorLogger
{
public:
    void logError(const char* a, const char* b, const char* c, const char* d) override
    {
        messages.push_back(std::string(a) + b + c + d);
    }
    std::vector<std::string> messages;
};

std::vector<std::string> texts(const Vector<DynamicString>& strings)
{
    std::vector<std::string> result;
    for (const DynamicString& s : strings) {
        result.emplace_back(s.getChars());
    }
    return result;
}

void setModified(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

/// Copies the fixture solution into scratch/qz/, dropping the ".in" of the sources.
std::string copySolution(const ScratchFolder& scratch)
{
    namespace fs = std::filesystem;
    const fs::path fixture = fs::path(__FILE__).parent_path() / "data" / "solution";
    fs::copy(fixture, scratch.path(), fs::copy_options::recursive);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.path())) {
        if (entry.path().extension() == ".in") {
            fs::rename(entry.path(), fs::path(entry.path()).replace_extension());
        }
    }
    return scratch.path("qz/");
}

/// Parses the solution and every project in it, and scans their includes.
void readSolution(MSVCCompiler& compiler, const std::string& solution)
{
    ASSERT_TRUE(compiler.parseSolution(solution.c_str()));
    for (Project* project : compiler.getProjects()) {
        const std::string path = std::string(compiler.getSolutionDir().getChars()) + project->path.getChars();
        ASSERT_TRUE(compiler.parseProject(*project, path.c_str())) << path;
        ASSERT_TRUE(compiler.scanProjectIncludes(*project)) << path;
    }
}

Project* projectNamed(MSVCCompiler& compiler, const char* name)
{
    for (Project* project : compiler.getProjects()) {
        if (project->name == name) {
            return project;
        }
    }
    return nullptr;
}

SourceFile* source(MSVCCompiler& compiler, const std::string& path)
{
    const auto found = compiler.getSources().find(DynamicString(path.c_str()));
    return found == compiler.getSources().end() ? nullptr : found->second;
}

TEST(MSVCCompiler, FindsTheSourcesOlderThanWhatTheyReach)
{
    ScratchFolder scratch;
    const std::string root = copySolution(scratch);
    const time_t base = 1500000000;
    for (const char* file : {"velan1/Main.cpp", "velan1/Main.h", "velan1/World.cpp", "velan1/Fresh.cpp",
                             "engine/Engine.cpp", "engine/Util.cpp", "engine/Util.h", "engine/Shared.h"}) {
        ASSERT_NO_FATAL_FAILURE(setModified(root + file, base));
    }
    // Detail.h changed, and both sources that include Shared.h reach it; Extra.cpp changed
    // itself; Fresh.cpp has never been compiled.
    ASSERT_NO_FATAL_FAILURE(setModified(root + "engine/Detail.h", base + 100));
    ASSERT_NO_FATAL_FAILURE(setModified(root + "engine/Extra.cpp", base + 60));
    scratch.write("qz/x64/Release/engine.lib", "");
    ASSERT_NO_FATAL_FAILURE(setModified(root + "x64/Release/engine.lib", base + 40));
    for (const char* object : {"velan1/x64/Release/RuntimeCPP/Main.obj", "velan1/x64/Release/RuntimeCPP/World.obj",
                               "engine/x64/Release/Engine.obj", "engine/x64/Release/Util.obj",
                               "engine/x64/Release/Extra.obj"}) {
        scratch.write(std::string("qz/") + object, "");
        ASSERT_NO_FATAL_FAILURE(setModified(root + object, base + 50));
    }

    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ASSERT_NO_FATAL_FAILURE(readSolution(compiler, root + "game.sln"));
    ASSERT_EQ(compiler.getProjects().size(), 2u) << "the solution folder leaves no project";
    Project* velan1 = projectNamed(compiler, "velan1");
    Project* engine = projectNamed(compiler, "engine");
    ASSERT_NE(velan1, nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(velan1->type, MSVCCompiler::typeApplication);
    EXPECT_EQ(engine->type, MSVCCompiler::typeStaticLibrary);
    EXPECT_EQ(compiler.getIncludes().count(DynamicString((root + "engine/Shared.h").c_str())), 1u)
        << "one node for the header both projects include";

    compiler.setReferenceTime(static_cast<std::int32_t>(base + 50));
    Vector<DynamicString> velan1Sources;
    Vector<DynamicString> engineSources;
    compiler.findSourcesToRecompile(*velan1, velan1Sources);
    compiler.findSourcesToRecompile(*engine, engineSources);

    EXPECT_EQ(texts(velan1Sources), (std::vector<std::string>{root + "velan1/Fresh.cpp", root + "velan1/World.cpp"}));
    EXPECT_EQ(texts(engineSources), (std::vector<std::string>{root + "engine/Engine.cpp", root + "engine/Extra.cpp"}));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{
                                   root + "velan1/Fresh.cpp needs recompile.",
                                   root + "velan1/World.cpp needs recompile.",
                                   root + "engine/Engine.cpp needs recompile.",
                                   root + "engine/Extra.cpp needs recompile.",
                               }));
    EXPECT_FALSE(source(compiler, root + "velan1/Main.cpp")->outdated);
    EXPECT_FALSE(source(compiler, root + "engine/Util.cpp")->outdated);
    // Newer than the library although up to date: linked from its object.
    EXPECT_TRUE(source(compiler, root + "engine/Util.cpp")->selected);
    EXPECT_FALSE(source(compiler, root + "velan1/Main.cpp")->selected);
    EXPECT_TRUE(velan1->needsLink);
    EXPECT_TRUE(engine->needsLink);
    EXPECT_EQ(engine->libTime, base + 40);
    EXPECT_TRUE(std::filesystem::is_directory(root + "velan1/x64/Release/RuntimeCPP"));

    // Without the last build's time every existing object counts as newer: listed, not reported.
    RecordingLogger secondLogger;
    MSVCCompiler second(secondLogger);
    ASSERT_NO_FATAL_FAILURE(readSolution(second, root + "game.sln"));
    Vector<DynamicString> all;
    second.findSourcesToRecompile(*projectNamed(second, "velan1"), all);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(secondLogger.messages.size(), 2u);
}

TEST(MSVCCompiler, ReadsProjectsAndDependenciesOfTheSolution)
{
    ScratchFolder scratch;
    const std::string root = copySolution(scratch);
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ASSERT_NO_FATAL_FAILURE(readSolution(compiler, root + "game.sln"));

    EXPECT_STREQ(compiler.getSolutionDir().getChars(), root.c_str());
    Project* velan1 = projectNamed(compiler, "velan1");
    Project* engine = projectNamed(compiler, "engine");
    ASSERT_TRUE(velan1 && engine);
    EXPECT_EQ(velan1->path, "velan1/velan1.vcxproj");
    EXPECT_EQ(velan1->guid, "{11111111-2222-3333-4444-555555555555}");
    EXPECT_STREQ(velan1->projectDir.getChars(), (root + "velan1/").c_str());
    EXPECT_STREQ(velan1->sourceRoot.getChars(), scratch.path("").c_str());
    EXPECT_EQ(texts(velan1->dependencyGuids), (std::vector<std::string>{"{66666666-7777-8888-9999-000000000000}"}));
    EXPECT_TRUE(engine->dependencyGuids.empty());

    // Only ".cpp" files are sources; their names stay as the project file writes them.
    ASSERT_EQ(engine->sources.size(), 3u);
    const SourceFile* extra = source(compiler, root + "engine/Extra.cpp");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name, "..\\engine\\Extra.cpp");

    EXPECT_EQ(compiler.findApplicationProject(), velan1);
    compiler.resolveDependencies();
    Vector<Project*> dependencies;
    compiler.collectDependencies(*velan1, dependencies);
    ASSERT_EQ(dependencies.size(), 1u);
    EXPECT_EQ(dependencies.data()[0], engine);
    EXPECT_TRUE(logger.messages.empty());
}

TEST(MSVCCompiler, ResolvesIncludesAndDropsUnreadableOnes)
{
    ScratchFolder scratch;
    const std::string root = copySolution(scratch);
    // An include that is not beside its includer is looked for in the project folder.
    scratch.write("qz/engine/sub/Nested.cpp", "#include \"Util.h\"\n#include \"qz\\engine\\Shared.h\"\n");
    scratch.write("qz/engine/nested.vcxproj",
                  "<ConfigurationType>StaticLibrary</ConfigurationType>\n<ClCompile Include=\"sub\\Nested.cpp\" />\n");

    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    Project project;
    ASSERT_TRUE(compiler.parseProject(project, (root + "engine/nested.vcxproj").c_str()));
    ASSERT_TRUE(compiler.scanProjectIncludes(project));
    SourceFile* nested = source(compiler, root + "engine/sub/Nested.cpp");
    ASSERT_NE(nested, nullptr);
    std::vector<std::string> includes;
    for (const auto& entry : nested->includes) {
        includes.emplace_back(entry.first.getChars());
    }
    EXPECT_EQ(includes, (std::vector<std::string>{root + "engine/Shared.h", root + "engine/Util.h"}));
    const auto shared = compiler.getIncludes().find(DynamicString((root + "engine/Shared.h").c_str()));
    ASSERT_NE(shared, compiler.getIncludes().end());
    EXPECT_EQ(shared->second->name, "qz/engine/Shared.h");
    EXPECT_EQ(shared->second->includes.size(), 1u) << "Shared.h and Detail.h include each other";

    // A missing include is dropped without a report; a missing source is reported.
    ASSERT_NO_FATAL_FAILURE(readSolution(compiler, root + "game.sln"));
    EXPECT_TRUE(source(compiler, root + "velan1/Main.cpp")->includes.size() == 1);
    EXPECT_TRUE(logger.messages.empty());
    Project broken;
    scratch.write("qz/broken.vcxproj", "<ClCompile Include=\"gone.cpp\" />\n");
    ASSERT_TRUE(compiler.parseProject(broken, (root + "broken.vcxproj").c_str()));
    EXPECT_EQ(broken.type, MSVCCompiler::typeNotSet);
    EXPECT_FALSE(compiler.scanProjectIncludes(broken));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"Failed to open source file " + root + "gone.cpp"}));
}

TEST(MSVCCompiler, IncludeCyclesEndEvenAtTimeZero)
{
    ScratchFolder scratch;
    const std::string root = copySolution(scratch);
    for (const char* file : {"engine/Engine.cpp", "engine/Shared.h", "engine/Detail.h"}) {
        ASSERT_NO_FATAL_FAILURE(setModified(root + file, 0));
    }
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ASSERT_NO_FATAL_FAILURE(readSolution(compiler, root + "game.sln"));
    Project* engine = projectNamed(compiler, "engine");
    ASSERT_NE(engine, nullptr);
    SourceFile* file = source(compiler, root + "engine/Engine.cpp");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(compiler.getNewestIncludeTime(*engine, *file), 0);

    ASSERT_NO_FATAL_FAILURE(setModified(root + "engine/Detail.h", 77));
    MSVCCompiler again(logger);
    ASSERT_NO_FATAL_FAILURE(readSolution(again, root + "game.sln"));
    EXPECT_EQ(again.getNewestIncludeTime(*projectNamed(again, "engine"), *source(again, root + "engine/Engine.cpp")), 77);
}

TEST(MSVCCompiler, RefusesMalformedSolutions)
{
    const std::string head = "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = ";
    const std::string project = head + "\"a\", \"a\\a.vcxproj\", \"{11111111-2222-3333-4444-555555555555}\"\r\n";
    const std::string dependencies = "\tProjectSection(ProjectDependencies) = postProject\r\n";
    const struct
    {
        std::string text;
        const char* message;
    } cases[] = {
        {project, "Failed to find project end token"},
        {"Project(\"x\")\nEndProject\n", "Failed to parse project parameters"},
        {head + "\"a\", \"a.vcxproj\"\nEndProject\n", "Failed to parse project parameters"},
        {head + "\"a\", \"a.vcxproj\", \"{1111111-2222-3333-4444-5555}\"\nEndProject\n",
         "Failed to parse GUID for project"},
        {head + "\"a\", \"a.vcxproj\", \"11111111-2222-3333-4444-555555555555\"\nEndProject\n",
         "Failed to parse GUID for project"},
        {project + dependencies + "\t\t{A} = {B}\r\n\tEndProjectSection\r\nEndProject\r\n",
         "Failed to parse dependencies for project (expected identical GUIDs)"},
        {project + dependencies + "\t\t{A}\r\n\tEndProjectSection\r\nEndProject\r\n",
         "Failed to parse dependencies for project"},
    };
    ScratchFolder scratch;
    for (const auto& c : cases) {
        const std::string path = scratch.write("qz/case.sln", c.text);
        RecordingLogger logger;
        MSVCCompiler compiler(logger);
        EXPECT_FALSE(compiler.parseSolution(path.c_str())) << c.text;
        EXPECT_EQ(logger.messages, std::vector<std::string>{c.message}) << c.text;
    }

    // A GUID of 30 characters passes; a dependency listed twice is kept once.
    const std::string good = head + "\"a\", \"a\\a.vcxproj\", \"{1111111-2222-3333-4444-55555}\"\r\n" + dependencies +
                             "\t\t{B} = {B}\r\n\t\t{B} = {B}\r\n\tEndProjectSection\r\nEndProject\r\n";
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ASSERT_TRUE(compiler.parseSolution(scratch.write("qz/good.sln", good).c_str()));
    ASSERT_EQ(compiler.getProjects().size(), 1u);
    EXPECT_EQ(texts(compiler.getProjects().data()[0]->dependencyGuids), std::vector<std::string>{"{B}"});
    EXPECT_EQ(compiler.getProjects().data()[0]->path, "a/a.vcxproj");

    EXPECT_FALSE(compiler.parseSolution(scratch.path("missing.sln").c_str()));
    EXPECT_EQ(logger.messages, std::vector<std::string>{"Failed to open solution " + scratch.path("missing.sln")});
}

TEST(MSVCCompiler, RefusesMalformedProjects)
{
    ScratchFolder scratch;
    RecordingLogger logger;
    MSVCCompiler compiler(logger);

    Project outside;
    EXPECT_FALSE(compiler.parseProject(outside, scratch.write("tool/t.vcxproj", "").c_str()));
    Project missing;
    EXPECT_FALSE(compiler.parseProject(missing, scratch.path("qz/missing.vcxproj").c_str()));
    Project badFile;
    EXPECT_FALSE(compiler.parseProject(badFile, scratch.write("qz/bad.vcxproj", "<ClCompile Include=\"a.cpp\n").c_str()));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{
                                   "Failed to parse source root from " + scratch.path("tool/"),
                                   "Failed to open project " + scratch.path("qz/missing.vcxproj"),
                                   "Failed to parse file in project",
                               }));

    // A kind of project that is never built: success without sources.
    Project utility;
    EXPECT_TRUE(compiler.parseProject(
        utility, scratch.write("qz/u.vcxproj", "<ConfigurationType>Utility</ConfigurationType>\n"
                                               "<ClCompile Include=\"a.cpp\" />\n").c_str()));
    EXPECT_EQ(utility.type, MSVCCompiler::typeNotSet);
    EXPECT_TRUE(utility.sources.empty());
}

TEST(MSVCCompiler, ReadsTextFiles)
{
    ScratchFolder scratch;
    RecordingLogger logger;
    MSVCCompiler compiler(logger);

    Vector<qz::string::TemporaryHeapString> lines;
    ASSERT_TRUE(compiler.readTextLines(scratch.write("t.txt", "a\r\nb\n").c_str(), lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines.data()[0].getChars(), "a\r");
    EXPECT_STREQ(lines.data()[1].getChars(), "b");
    EXPECT_STREQ(lines.data()[2].getChars(), "");

    // UTF-16: "/c É" and U+1F600, ended by a zero unit.
    const std::string wide("/\0c\0 \0\xC9\0\x3D\xD8\x00\xDE\0\0x\0", 16);
    qz::string::TemporaryHeapString text;
    ASSERT_TRUE(compiler.readWideText(scratch.write("w.tlog", wide).c_str(), text));
    EXPECT_STREQ(text.getChars(), "/c \xC3\x89\xF0\x9F\x98\x80");

    EXPECT_FALSE(compiler.readTextLines(scratch.path("missing").c_str(), lines));
    EXPECT_FALSE(compiler.readWideText(scratch.path().c_str(), text));
    EXPECT_TRUE(logger.messages.empty()) << "a file that cannot be opened is not reported here";
}

TEST(MSVCCompiler, BuildStepsNeedTheWindowsToolChain)
{
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    Project project;
    EXPECT_FALSE(compiler.compileProject(project));
    EXPECT_FALSE(compiler.linkProject(project));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{MSVCCompiler::unsupportedTargetMessage,
                                                         MSVCCompiler::unsupportedTargetMessage}));
}

} // namespace
