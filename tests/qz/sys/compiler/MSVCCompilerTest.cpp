#include "qz/sys/compiler/MSVCCompiler.h"

#include "platform/sys/FakeProcesses.h"
#include "qz/sys/file/ScratchFolder.h"
#include "qz/sys/time/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using qz::container::Vector;
using qz::string::DynamicString;
using qz::platform::sys::FakeProcesses;
using qz::platform::sys::Processes;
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
    // The tests run from the source folder; QZ_SOURCE_DIR names it when they do not.
    const char* root = std::getenv("QZ_SOURCE_DIR");
    const fs::path fixture = fs::path(root ? root : ".") / "tests" / "qz" / "sys" / "compiler" / "data" / "solution";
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

/// The text as a tracking log holds it: UTF-16, little-endian.
std::string wideText(const std::string& ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

/// A path as the tracking logs write it: upper case, backslashes.
std::string logPath(std::string path)
{
    for (char& c : path) {
        c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return path;
}

/// The build tools are scripted: each spawn's folder and arguments are kept.
class MSVCCompilerBuildStep : public testing::Test
{
protected:
    MSVCCompilerBuildStep() { Processes::install(&processes); }
    ~MSVCCompilerBuildStep() override { Processes::install(nullptr); }

    /// The response file a recorded tool run was given ("@path").
    static std::string responseText(const std::vector<std::string>& argv)
    {
        if (argv.size() < 2 || argv[1].empty() || argv[1][0] != '@') {
            ADD_FAILURE() << "no response file";
            return std::string();
        }
        const std::string path = argv[1].substr(1);
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_TRUE(std::all_of(name.begin(), name.end() - 4, [](char c) { return std::isxdigit(c) && !std::islower(c); }))
            << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".rsp");
        return ScratchFolder::read(path);
    }

    FakeProcesses processes;
    RecordingLogger logger;
    MSVCCompiler compiler{logger};
    ScratchFolder scratch;
};

/// A project built in code; its sources belong to the fixture.
class MSVCCompilerCompile : public MSVCCompilerBuildStep
{
protected:
    SourceFile& addSource(const char* name, bool outdated)
    {
        files.push_back(std::make_unique<SourceFile>());
        SourceFile& file = *files.back();
        file.name = name;
        file.outdated = outdated;
        project.sources[DynamicString((dir + name).c_str())] = &file;
        return file;
    }

    void writeLog(const std::string& text) { scratch.write("game/x64/Release/cl.command.1.tlog", wideText(text)); }

    std::string dir = scratch.path("game/");
    Project project;
    std::vector<std::unique_ptr<SourceFile>> files;
};

TEST_F(MSVCCompilerCompile, ReplaysTheThreeKindsOfOptionsFromTheLog)
{
    project.name = "velan1";
    project.projectDir = qz::string::TemporaryHeapString(dir.c_str());
    project.type = MSVCCompiler::typeApplication;
    addSource("Precompiled.cpp", true);
    addSource("Main.cpp", true);
    addSource("World.cpp", false);
    const SourceFile& legacy = addSource("Legacy.cpp", true);
    addSource("Other.cpp", true);
    const std::string create = "/c /Zi /Yc\"Precompiled.h\" /Fp\"X64\\RELEASE\\VELAN1.PCH\" /Fo\"X64\\RELEASE\\\\\"";
    const std::string use = "/c /Zi /Yu\"Precompiled.h\" /Fp\"X64\\RELEASE\\VELAN1.PCH\" /Fo\"X64\\RELEASE\\\\\"";
    const std::string plain = "/c /Zi /Fo\"X64\\RELEASE\\\\\"";
    writeLog("^" + logPath(dir + "PRECOMPILED.CPP") + "\r\n" + create + " " + logPath(dir + "Precompiled.cpp") +
             "\r\n" + use + " " + logPath(dir + "Main.cpp") + "\r\n" + use + " /Later " + logPath(dir + "World.cpp") +
             "\r\n" + plain + " " + logPath(dir + "Legacy.cpp") + "\r\n" + plain + " /Later NOT.CPP\r\n");
    for (int pass = 0; pass < 3; ++pass) {
        processes.addExit(0, "Source.cpp\r\n");
    }

    ASSERT_TRUE(compiler.compileProject(project));
    EXPECT_FALSE(legacy.usesPrecompiledHeader);
    const std::vector<std::vector<std::string>> runs = processes.spawned();
    ASSERT_EQ(runs.size(), 3u);
    const auto runtime = [](std::string options) {
        for (std::size_t at = options.find("X64\\RELEASE"); at != std::string::npos;
             at = options.find("X64\\RELEASE", at + 1)) {
            options.insert(at + 11, "\\RUNTIMECPP");
        }
        return options;
    };
    EXPECT_EQ(responseText(runs[0]), runtime(create) + "\r\nPrecompiled.cpp");
    EXPECT_EQ(responseText(runs[1]), runtime(use) + "\r\nMain.cpp\r\nOther.cpp");
    EXPECT_EQ(responseText(runs[2]), runtime(plain) + "\r\nLegacy.cpp");
    for (const std::vector<std::string>& argv : runs) {
        EXPECT_EQ(argv.size(), 5u);
        EXPECT_EQ(argv[0], "cl.exe");
        EXPECT_EQ(std::vector<std::string>(argv.begin() + 2, argv.end()),
                  (std::vector<std::string>{"/nologo", "/errorReport:prompt", "/MP4"}));
    }
    EXPECT_EQ(processes.folders(), std::vector<std::string>(3, dir));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"Building project: velan1", "  Source.cpp", "  Source.cpp",
                                                         "  Source.cpp"}));
}

TEST_F(MSVCCompilerCompile, RunsOnlyThePassesThatSelectSourcesAndStopsAtAFailure)
{
    project.name = "engine";
    project.projectDir = qz::string::TemporaryHeapString(dir.c_str());
    project.type = MSVCCompiler::typeStaticLibrary;
    addSource("Precompiled.cpp", true);
    addSource("Util.cpp", true);
    // No "/Yc" line: the first pass runs with empty options. Library options stay as logged.
    writeLog("/c /Yu\"Precompiled.h\" /Fo\"X64\\RELEASE\\\\\" " + logPath(dir + "Util.cpp") + "\n");
    processes.addExit(2, "Precompiled.cpp(1): fatal error C1083\r\n");

    EXPECT_FALSE(compiler.compileProject(project));
    ASSERT_EQ(processes.spawned().size(), 1u) << "the pass after a failure does not run";
    EXPECT_EQ(responseText(processes.spawned()[0]), "\r\nPrecompiled.cpp");
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"Building project: engine",
                                                         "  Precompiled.cpp(1): fatal error C1083", "Compile failed."}));

    // Without a precompiled header only the sources the log compiled without one are built.
    logger.messages.clear();
    project.sources.clear();
    files.clear();
    addSource("Util.cpp", true);
    addSource("Plain.cpp", true);
    writeLog("/c /O2 " + logPath(dir + "Plain.cpp") + "\n");
    processes.addExit(0);
    EXPECT_TRUE(compiler.compileProject(project));
    ASSERT_EQ(processes.spawned().size(), 2u);
    EXPECT_EQ(responseText(processes.spawned()[1]), "/c /O2\r\nPlain.cpp");

    std::filesystem::remove(dir + "x64/Release/cl.command.1.tlog");
    logger.messages.clear();
    EXPECT_FALSE(compiler.compileProject(project));
    EXPECT_EQ(logger.messages.back(), "Failed to open compile command file " + dir + "x64/Release/cl.command.1.tlog");
}

class MSVCCompilerLink : public MSVCCompilerBuildStep
{
protected:
    void SetUp() override
    {
        root = copySolution(scratch);
        ASSERT_NO_FATAL_FAILURE(readSolution(compiler, root + "game.sln"));
    }

    std::string root;
};

TEST_F(MSVCCompilerLink, RewritesTheRecordedCommandIntoARunTimeModule)
{
    Project* game = projectNamed(compiler, "velan1");
    Project* engine = projectNamed(compiler, "engine");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(engine, nullptr);
    for (auto& entry : engine->sources) {
        entry.second->selected = entry.first.toStringView().find("Util.cpp") != std::string_view::npos;
    }
    const std::string gameDir = root + "velan1/";
    // Main was rebuilt for the run-time module; World was not.
    scratch.write("qz/velan1/x64/Release/RuntimeCPP/Main.obj", "obj");
    const std::string engineLib = logPath(scratch.path()) + "\\X64\\RELEASE\\ENGINE.LIB";
    scratch.write("qz/velan1/x64/Release/link.command.1.tlog",
                  wideText("^" + logPath(gameDir) + "MAIN.OBJ\r\n/OUT:\"X64\\RELEASE\\GAME.EXE\" /PDB:\"X64\\RELEASE\\GAME.PDB\" "
                           "X64\\RELEASE\\MAIN.OBJX64\\RELEASE\\WORLD.OBJ X64\\RELEASE\\GAME.RESKERNEL32.LIB " +
                           engineLib + " ..\\NOTES.TXT\r\n"));
    processes.addExit(0, "engine.lib(Util.obj) : warning LNK4099: PDB not found\r\n   Creating library GAMEDLL.LIB\r\n");

    ASSERT_TRUE(compiler.linkProject(*game));
    ASSERT_EQ(processes.spawned().size(), 1u);
    const std::vector<std::string> argv = processes.spawned()[0];
    EXPECT_EQ(argv[0], "link.exe");
    EXPECT_EQ(std::vector<std::string>(argv.begin() + 2, argv.end()),
              (std::vector<std::string>{"/NOLOGO", "/ERRORREPORT:PROMPT", "/DLL", "/DEF:../gamebase/RuntimeCPP.def"}));
    EXPECT_EQ(processes.folders(), std::vector<std::string>{gameDir});
    EXPECT_EQ(responseText(argv),
              "/OUT:\"X64\\RELEASE\\RUNTIMECPP\\GAMEDLL.DLL\" /PDB:\"X64\\RELEASE\\RUNTIMECPP\\GAMEDLL.PDB\" "
              "X64\\RELEASE\\RUNTIMECPP\\MAIN.OBJ X64\\RELEASE\\WORLD.OBJ X64\\RELEASE\\GAME.RES KERNEL32.LIB " +
                  engineLib + " ..\\NOTES.TXT\r  " + root + "engine/x64/Release/Util.obj\r\n");
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"Linking project: velan1", "  Quick link: Util.obj",
                                                         "     Creating library GAMEDLL.LIB", "Link complete."}));
}

TEST_F(MSVCCompilerLink, ReportsWhatStopsTheLink)
{
    Project* game = projectNamed(compiler, "velan1");
    Project* engine = projectNamed(compiler, "engine");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(engine, nullptr);
    const std::string logFile = root + "velan1/x64/Release/link.command.1.tlog";

    // A static library is never linked here.
    EXPECT_TRUE(compiler.linkProject(*engine));
    EXPECT_TRUE(logger.messages.empty());

    EXPECT_FALSE(compiler.linkProject(*game));
    EXPECT_EQ(logger.messages.back(), "Failed to open link command file " + logFile);

    scratch.write("qz/velan1/x64/Release/link.command.1.tlog", wideText("^MAIN.OBJ\r"));
    EXPECT_FALSE(compiler.linkProject(*game));
    EXPECT_EQ(logger.messages.back(), "Failed to parse command file " + logFile);

    scratch.write("qz/velan1/x64/Release/link.command.1.tlog", wideText("^MAIN.OBJ\r\n/OUT:GAME.EXE\r\n"));
    processes.addExit(2, "LINK : fatal error LNK1104: cannot open file 'GAME.EXE'\r\n");
    EXPECT_FALSE(compiler.linkProject(*game));
    EXPECT_EQ(logger.messages.back(), "Link failed.");

    // A dynamic library's link runs no tool.
    logger.messages.clear();
    game->type = MSVCCompiler::typeDynamicLibrary;
    EXPECT_TRUE(compiler.linkProject(*game));
    EXPECT_EQ(processes.spawned().size(), 1u);
    EXPECT_EQ(logger.messages.back(), "Link complete.");
}

TEST(MSVCCompilerRunCommands, StartsEachToolDirectlyAndJudgesItsRealExitStatus)
{
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ScratchFolder scratch;
    const std::string folder = std::filesystem::canonical(scratch.path()).string();

    // No command interpreter: what would run commands in one arrives as plain arguments.
    EXPECT_TRUE(compiler.runCommands(folder.c_str(), "printf \"[%s]\" a&b $(id) %PATH% \"two words\"\r\npwd\n"));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"  [a&b][$(id)][%PATH%][two words]", "  " + folder}));

    // A tool that prints the end line of success still fails by its status; the next
    // command line does not run.
    logger.messages.clear();
    EXPECT_FALSE(compiler.runCommands(folder.c_str(), "sh -c \"printf '******** END 0\\r\\n'; exit 2\"\necho next"));
    EXPECT_EQ(logger.messages, std::vector<std::string>{"  ******** END 0"});

    logger.messages.clear();
    EXPECT_FALSE(compiler.runCommands(folder.c_str(), "sh -c \"kill -TERM $$\""));
    EXPECT_FALSE(compiler.runCommands(folder.c_str(), "echo started\nqz-no-such-tool /c"));
    EXPECT_EQ(logger.messages, (std::vector<std::string>{"  started", "  Failed to start qz-no-such-tool"}));
}

TEST(MSVCCompilerResponseFile, NeverWritesIntoAnExistingFile)
{
    RecordingLogger logger;
    MSVCCompiler compiler(logger);
    ScratchFolder scratch;
    const std::string folder = scratch.path() + "/";
    // Every name of the next quarter second is taken already (a file or a planted link).
    const std::int64_t now = qz::sys::time::getPerformanceCounter() / 1000000;
    for (std::int64_t tick = now; tick < now + 250; ++tick) {
        char name[16];
        std::snprintf(name, sizeof(name), "%X.rsp", static_cast<std::uint32_t>(tick));
        if (tick % 2 == 0) {
            scratch.write(name, "old");
        } else {
            std::filesystem::create_symlink(folder + "target", folder + name);
        }
    }

    qz::string::TemporaryHeapString path(folder.c_str());
    ASSERT_TRUE(compiler.writeResponseFile("/c\r\nMain.cpp", path));
    EXPECT_EQ(ScratchFolder::read(path.getChars()), "/c\r\nMain.cpp");
    EXPECT_FALSE(std::filesystem::exists(folder + "target"));
    std::size_t old = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(scratch.path())) {
        old += !entry.is_symlink() && ScratchFolder::read(entry.path().string()) == "old" ? 1 : 0;
    }
    EXPECT_EQ(old, 125u);

    qz::string::TemporaryHeapString missing(scratch.path("missing/").c_str());
    EXPECT_FALSE(compiler.writeResponseFile("x", missing));
    EXPECT_TRUE(logger.messages.empty());
}

} // namespace
