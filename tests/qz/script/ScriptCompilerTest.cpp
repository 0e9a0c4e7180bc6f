#include "ScriptTestWorld.h"

#include "platform/sys/FakeProcesses.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/resource/IProcesserJob.h"
#include "qz/engine/resource/IProcesserPlatformSettings.h"
#include "qz/script/ScriptLog.h"
#include "qz/script/ScriptProcesserModule.h"
#include "qz/string/TemporaryHeapString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace qz::script::test {

/// A resource of another subsystem: the script compiler leaves it alone.
class PlainTestResource : public qz::engine::base::resourcebase::ResourceBase
{
    QZ_OBJECT(PlainTestResource, qz::engine::base::resourcebase::ResourceBase)

public:
    using ResourceBase::ResourceBase;
    void doLoad() override { onLoaded(); }
    void doUnload() override { onUnloaded(); }
};

QZ_REFLECT(PlainTestResource, "tPlR", 1, "test.script", "") {}

namespace {

namespace fs = std::filesystem;
using qz::engine::base::resourcebase::ResourceBase;
using qz::platform::sys::FakeProcesses;
using qz::string::DynamicString;
using qz::string::TemporaryHeapString;
using Task = ScriptProcesserModule::Data::ScriptTask;
using Argv = std::vector<std::string>;

const char* const LUAC = ScriptProcesserModule::DEFAULT_COMPILER_PATH;

/// Platform outputs under out/<code>/, unless a path is set for a platform.
class TestPlatformSettings : public qz::engine::resource::IProcesserPlatformSettings
{
public:
    bool isPlatformWanted(std::int32_t platformCode) const override { return wanted.count(platformCode) != 0; }
    TemporaryHeapString getOutputPath(std::int32_t platformCode, const char* compiledName) const override
    {
        auto path = outputPaths.find(platformCode);
        if (path != outputPaths.end())
            return TemporaryHeapString(path->second.c_str());
        return TemporaryHeapString(("out/" + std::to_string(platformCode) + "/" + compiledName).c_str());
    }

    std::set<std::int32_t> wanted;
    std::map<std::int32_t, std::string> outputPaths;
};

class RecordingJob : public qz::engine::resource::IProcesserJob
{
public:
    bool isCancelled() const override { return cancelled; }
    void countUpToDate() override { ++upToDate; }
    void addTask(qz::engine::resource::IProcesserTask* task) override
    {
        tasks.emplace_back(static_cast<Task*>(task));
    }
    void noteResource(ResourceBase* resource) override { noted.push_back(resource); }
    void setCurrentResource(ResourceBase* resource) override { current.push_back(resource); }
    void setModuleName(const char* name) override { moduleName = name; }

    /// Each queued task's platform code, in order.
    std::vector<std::int32_t> platforms() const
    {
        std::vector<std::int32_t> codes;
        for (const auto& task : tasks)
            codes.push_back(task->getPlatformCode());
        return codes;
    }

    bool cancelled = false;
    std::int32_t upToDate = 0;
    std::vector<std::unique_ptr<Task>> tasks;
    std::vector<ResourceBase*> noted;
    std::vector<ResourceBase*> current;
    std::string moduleName;
};

/// Runs each test in a fresh folder of its own, with the fake process back end and the
/// script log recorded.
class ScriptCompilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qz-script-compiler-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        previousFolder = fs::current_path();
        fs::current_path(folder);
        qz::platform::sys::Processes::install(&processes);
        ScriptLog::setLogger(&log);
        module = world.createModule();
        ASSERT_NE(nullptr, module);
    }

    void TearDown() override
    {
        ScriptLog::setLogger(nullptr);
        qz::platform::sys::Processes::install(nullptr);
        fs::current_path(previousFolder);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    /// Writes a file (and its folders) with a last-write time offset from a fixed moment.
    static void writeFile(const std::string& path, const std::string& text, int secondsFromNow = 0)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
        fs::last_write_time(path, baseTime() + std::chrono::seconds(secondsFromNow));
    }

    static fs::file_time_type baseTime()
    {
        static const fs::file_time_type time = fs::file_time_type::clock::now();
        return time;
    }

    ScriptResource* addScript(const char* name)
    {
        ScriptResource* resource = dynamic_cast<ScriptResource*>(
            world.resourceManager.createNewResource(qz::engine::base::objectbase::makeClassId("ScrR"),
                                                    DynamicString(name), true));
        EXPECT_NE(nullptr, resource);
        return resource;
    }

    ScriptTestWorld world;
    ScriptModule* module = nullptr;
    FakeProcesses processes;
    qz::sys::test::RecordingLogger log;
    TestPlatformSettings settings;
    RecordingJob job;
    fs::path folder;
    fs::path previousFolder;
};

TEST_F(ScriptCompilerTest, QueuesATaskPerWantedPlatformWhoseOutputIsOutOfDate)
{
    struct Case
    {
        const char* name;
        int outputAge1;  // seconds of the platform-1 output after the source; absent when 0
        int outputAge8;
        bool forced;
        std::vector<std::int32_t> queued;
        std::int32_t upToDate;
    };
    const Case cases[] = {
        {"both outputs older", -100, -100, false, {1, 8}, 0},
        {"outputs missing", 0, 0, false, {1, 8}, 0},
        {"platform 8 newer", -100, 100, false, {1}, 1},
        {"both newer", 100, 100, false, {}, 2},
        {"both newer, forced", 100, 100, true, {1, 8}, 0},
    };
    ScriptResource* script = addScript("data/script/init.lua");
    ASSERT_NE(nullptr, script);
    settings.wanted = {1, 8};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all("out", ignored);
        writeFile("data/script/init.lua", "return 1", 0);
        if (c.outputAge1 != 0)
            writeFile("out/1/data/script/init.lub", "old", c.outputAge1);
        if (c.outputAge8 != 0)
            writeFile("out/8/data/script/init.lub", "old", c.outputAge8);
        RecordingJob run;
        ScriptProcesserModule processer(&world.resourceManager, module);
        if (c.forced)
            processer.processAllForced(settings, run);
        else
            processer.processAll(settings, run);

        EXPECT_EQ(c.queued, run.platforms());
        EXPECT_EQ(c.upToDate, run.upToDate);
        EXPECT_EQ("ScriptProcesserModule", run.moduleName);
        EXPECT_EQ(std::vector<ResourceBase*>{script}, run.current);
        // Only the first platform's task tells the job about the resource.
        const bool firstQueued = !c.queued.empty() && c.queued.front() == 1;
        EXPECT_EQ(firstQueued ? std::vector<ResourceBase*>{script} : std::vector<ResourceBase*>{}, run.noted);
        for (const auto& task : run.tasks)
        {
            EXPECT_STREQ("data/script/init.lua", task->getSourcePath().getChars());
            EXPECT_EQ(("out/" + std::to_string(task->getPlatformCode()) + "/data/script/init.lub"),
                      task->getOutputPath().getChars());
            EXPECT_EQ(script->getUnifiedHandle(), task->getResource());
        }
    }
    EXPECT_TRUE(processes.spawned().empty());
}

TEST_F(ScriptCompilerTest, EqualTimeStampsAndAMissingSourceStillCompile)
{
    settings.wanted = {1};
    ScriptResource* present = addScript("data/present.lua");
    ScriptResource* missing = addScript("data/missing.lua");
    ASSERT_NE(nullptr, present);
    ASSERT_NE(nullptr, missing);
    writeFile("data/present.lua", "return 1", 0);
    writeFile("out/1/data/present.lub", "compiled", 0);

    ScriptProcesserModule processer(&world.resourceManager, module);
    processer.processAll(settings, job);
    EXPECT_EQ(2u, job.tasks.size());

    // A missing source is older than any existing output.
    writeFile("out/1/data/missing.lub", "compiled", 0);
    RecordingJob second;
    processer.processResource(settings, second, missing);
    EXPECT_EQ(1u, second.tasks.size());
    RecordingJob third;
    processer.processAll(settings, third);
    EXPECT_EQ(std::vector<std::int32_t>{1}, third.platforms());
    EXPECT_EQ(1, third.upToDate);
}

TEST_F(ScriptCompilerTest, ArgumentListsFollowThePlatformAndTheStripSetting)
{
    ScriptResource* script = addScript("data/script/init.lua");
    ASSERT_NE(nullptr, script);
    struct Case
    {
        std::int32_t platform;
        bool strip;
        std::vector<Argv> runs;
    };
    const std::string source = "data/script/init.lua";
    auto out = [](std::int32_t platform, const char* name) {
        return "out/" + std::to_string(platform) + "/data/script/" + name;
    };
    const Case cases[] = {
        {1, true,
         {{LUAC, "-o", out(1, "init.lub"), "-s", source}, {LUAC, "-o", out(1, "init.x64.lub"), "-s", source}}},
        {1, false, {{LUAC, "-o", out(1, "init.lub"), source}, {LUAC, "-o", out(1, "init.x64.lub"), source}}},
        {2, true, {{LUAC, "-o", out(2, "init.lub"), "-b", "-s", source}}},
        {2, false, {{LUAC, "-o", out(2, "init.lub"), "-b", source}}},
        {4, true, {{LUAC, "-o", out(4, "init.lub"), "-b", "-s", source}}},
        {8, true, {{LUAC, "-o", out(8, "init.lub"), "-s", source}}},
        {8, false, {{LUAC, "-o", out(8, "init.lub"), source}}},
        {16, false, {{LUAC, "-o", out(16, "init.lub"), "-b", source}}},
        {64, true,
         {{LUAC, "-o", out(64, "init.lub"), "-s", source}, {LUAC, "-o", out(64, "init.x64.lub"), "-s", source}}},
        {128, true, {{LUAC, "-o", out(128, "init.lub"), "-s", source}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.platform) + (c.strip ? " stripped" : " with debug information"));
        FakeProcesses runs;
        qz::platform::sys::Processes::install(&runs);
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            runs.addExit(0);
        module->setStripDebugInfo(c.strip);
        settings.wanted = {c.platform};
        RecordingJob run;
        ScriptProcesserModule processer(&world.resourceManager, module);
        processer.processResource(settings, run, script);
        ASSERT_EQ(1u, run.tasks.size());
        EXPECT_TRUE(run.tasks[0]->run());
        EXPECT_EQ(c.runs, runs.spawned());
        qz::platform::sys::Processes::install(&processes);
    }
}

TEST_F(ScriptCompilerTest, OutputFoldersAreMadeBeforeTheCompilerRuns)
{
    ScriptResource* script = addScript("data/deep/er/init.lua");
    ASSERT_NE(nullptr, script);
    settings.wanted = {2};
    ScriptProcesserModule processer(&world.resourceManager, module);
    processer.processResource(settings, job, script);
    ASSERT_EQ(1u, job.tasks.size());
    ASSERT_FALSE(fs::exists("out/2/data/deep/er"));
    processes.addExit(0);
    EXPECT_TRUE(job.tasks[0]->run());
    EXPECT_TRUE(fs::is_directory("out/2/data/deep/er"));
    EXPECT_FALSE(fs::exists("out/2/data/deep/er/init.lub"));
}

TEST_F(ScriptCompilerTest, TheCompilersExitStatusDecidesSuccess)
{
    ScriptResource* script = addScript("data/init.lua");
    ASSERT_NE(nullptr, script);
    struct Case
    {
        const char* name;
        std::int32_t platform;
        std::vector<FakeProcesses::Outcome> outcomes;
        bool succeeds;
    };
    FakeProcesses::Outcome exit0;
    FakeProcesses::Outcome exit1;
    exit1.status.exited = true;
    exit1.status.code = 1;
    exit0.status.exited = true;
    exit0.status.code = 0;
    FakeProcesses::Outcome notStarted;
    notStarted.starts = false;
    FakeProcesses::Outcome killed;
    killed.status.signal = 9;
    const Case cases[] = {
        {"compiled", 8, {exit0}, true},
        {"syntax error", 8, {exit1}, false},
        {"compiler missing", 8, {notStarted}, false},
        {"compiler killed", 8, {killed}, false},
        {"companion fails", 1, {exit0, exit1}, false},
        {"main fails, companion compiles", 1, {exit1, exit0}, false},
        {"both compile", 1, {exit0, exit0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeProcesses runs;
        qz::platform::sys::Processes::install(&runs);
        for (const FakeProcesses::Outcome& outcome : c.outcomes)
            runs.addOutcome(outcome);
        settings.wanted = {c.platform};
        RecordingJob run;
        ScriptProcesserModule processer(&world.resourceManager, module);
        processer.processResource(settings, run, script);
        ASSERT_EQ(1u, run.tasks.size());
        EXPECT_EQ(c.succeeds, run.tasks[0]->run());
        // The companion is compiled even when the main output failed.
        EXPECT_EQ(c.outcomes.size(), runs.spawned().size());
        qz::platform::sys::Processes::install(&processes);
    }
}

TEST_F(ScriptCompilerTest, NamesThatCouldEscapeOrInjectAreNeverCompiled)
{
    settings.wanted = {1, 2};
    const char* const names[] = {
        "data/quote\"d.lua", "data/single'quote.lua", "data/new\nline.lua", "data/tab\t.lua", "/etc/init.lua",
        "../outside.lua",    "data/../../x.lua",   "-o.lua",         "lu",
    };
    ScriptProcesserModule processer(&world.resourceManager, module);
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ScriptResource* script = addScript(name);
        ASSERT_NE(nullptr, script);
        processer.processResource(settings, job, script);
        EXPECT_TRUE(job.tasks.empty());
    }
    EXPECT_EQ(std::size(names), log.lines.size());

    // An output path with a parent step is refused per platform.
    ScriptResource* script = addScript("data/fine.lua");
    settings.outputPaths[2] = "out/2/../../escaped.lub";
    processer.processResource(settings, job, script);
    EXPECT_EQ(std::vector<std::int32_t>{1}, job.platforms());

    // A task set up by hand with such names refuses to run.
    Task task(module, LUAC);
    task.setSourcePath("data/a\"b.lua");
    task.setOutputPath(TemporaryHeapString("out/1/data/a.lub"));
    EXPECT_FALSE(task.run());
    EXPECT_TRUE(processes.spawned().empty());
}

TEST_F(ScriptCompilerTest, OnlyScriptResourcesAreProcessedAndCancellingStops)
{
    settings.wanted = {8};
    ScriptResource* first = addScript("data/a.lua");
    ScriptResource* second = addScript("data/b.lua");
    PlainTestResource plain;
    plain.setName(DynamicString("data/plain.lua"));
    ScriptProcesserModule processer(&world.resourceManager, module);

    processer.processResource(settings, job, &plain);
    EXPECT_TRUE(job.tasks.empty());
    processer.processAllForced(settings, job);
    EXPECT_EQ((std::vector<ResourceBase*>{first, second}), job.current);
    EXPECT_EQ(2u, job.tasks.size());

    RecordingJob cancelled;
    cancelled.cancelled = true;
    processer.processAllForced(settings, cancelled);
    EXPECT_TRUE(cancelled.tasks.empty());
    EXPECT_TRUE(cancelled.current.empty());

    TemporaryHeapString extension;
    std::int32_t value = -1;
    EXPECT_TRUE(processer.getOutputExtension(0, extension, value));
    EXPECT_STREQ("lub", extension.getChars());
    EXPECT_EQ(0, value);
    EXPECT_FALSE(processer.getOutputExtension(1, extension, value));
}

/// With Debian's compiler installed, the tasks produce loadable chunks.
TEST_F(ScriptCompilerTest, RealCompilerWritesChunksAndItsCompanion)
{
    if (access(LUAC, X_OK) != 0)
        GTEST_SKIP() << LUAC << " is not installed";
    qz::platform::sys::Processes::install(nullptr);
    writeFile("data/script/init.lua", "local answer = 40\nreturn answer + 2\n");
    writeFile("data/script/broken.lua", "return (\n");
    ScriptResource* script = addScript("data/script/init.lua");
    ScriptResource* broken = addScript("data/script/broken.lua");
    settings.wanted = {1, 2};
    ScriptProcesserModule processer(&world.resourceManager, module);
    processer.processResource(settings, job, script);
    ASSERT_EQ((std::vector<std::int32_t>{1, 2}), job.platforms());

    EXPECT_TRUE(job.tasks[0]->run());
    for (const char* path : {"out/1/data/script/init.lub", "out/1/data/script/init.x64.lub"})
    {
        std::ifstream file(path, std::ios::binary);
        std::string header(4, '\0');
        file.read(header.data(), 4);
        EXPECT_EQ("\x1bLua", header) << path;
    }
    const auto strippedSize = fs::file_size("out/1/data/script/init.lub");
    // Debian's compiler has no byte-order option: the big-endian platforms fail, and say so.
    EXPECT_FALSE(job.tasks[1]->run());

    module->setStripDebugInfo(false);
    EXPECT_TRUE(job.tasks[0]->run());
    EXPECT_GT(fs::file_size("out/1/data/script/init.lub"), strippedSize);

    RecordingJob brokenJob;
    settings.wanted = {8};
    processer.processResource(settings, brokenJob, broken);
    ASSERT_EQ(1u, brokenJob.tasks.size());
    EXPECT_FALSE(brokenJob.tasks[0]->run());
}

} // namespace

} // namespace qz::script::test
