#include "qz/sys/RecordingLogger.h"
#include "qz/sys/compiler/RuntimeCompiler.h"

#include "qz/sys/ILogger.h"
#include "qz/sys/compiler/ICompileListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using qz::container::Vector;
using qz::string::DynamicString;
using qz::sys::compiler::ICompiledModule;
using qz::sys::compiler::ICompileListener;
using qz::sys::compiler::MSVCCompiler;
using qz::sys::compiler::RuntimeCompiler;

using SilentLogger = qz::sys::test::RecordingLogger;

class CountingListener : public ICompileListener
{
public:
    void onCompileFinished(bool success, const Vector<ICompiledModule*>& modules,
                           const Vector<DynamicString>& names) override
    {
        results.push_back(success);
        EXPECT_TRUE(modules.empty());
        EXPECT_TRUE(names.empty());
    }
    std::vector<bool> results;
};

/// A build that waits until the test lets it end.
class Gate
{
public:
    bool build(MSVCCompiler::IErrorLogger& logger)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        logger.logError("gated", "", "", "");
        return m_result;
    }
    void waitUntilStarted()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    void open(bool result)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_result = result;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_open = false;
    bool m_result = false;
};

RuntimeCompiler::Setup setupWith(const char* header, bool sharedHeap)
{
    RuntimeCompiler::Setup setup = RuntimeCompiler::defaultSetup();
    setup.versionHeaderPath = header;
    setup.isSharedHeapLoaded = sharedHeap ? +[] { return true; } : +[] { return false; };
    return setup;
}

/// Runs updates until the listener has heard something, at most a few seconds.
void updateUntilHeard(RuntimeCompiler& compiler, const CountingListener& listener, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (listener.results.size() < count && std::chrono::steady_clock::now() < deadline) {
        compiler.update();
        std::this_thread::yield();
    }
}

TEST(RuntimeCompiler, FindsTheSourceTreeFromTheVersionHeader)
{
    SilentLogger logger;
    const struct
    {
        const char* header;
        const char* root;
        const char* folder;
        const char* solution;
    } cases[] = {
        {"/home/dev/src/qz/velan1/Version.h", "/home/dev/src", "/home/dev/src/qz/velan1",
         "/home/dev/src/qz/velan1/game.sln"},
        {"/build/qz/velan1/sub/qz/x/Version.h", "/build", "/build/qz/velan1", "/build/qz/velan1/game.sln"},
        {"/home/dev/src/qz/Version.h", "", "", ""},
        {"/home/dev/src/velan1/Version.h", "", "", ""},
    };
    for (const auto& c : cases) {
        RuntimeCompiler compiler(logger, setupWith(c.header, true));
        EXPECT_STREQ(compiler.getSourceRoot(), c.root) << c.header;
        EXPECT_STREQ(compiler.getGameSourceFolder(), c.folder) << c.header;
        EXPECT_STREQ(compiler.getSolutionPath(), c.solution) << c.header;
    }
    RuntimeCompiler program(logger);
    EXPECT_STRNE(program.getExecutablePath(), "");
}

TEST(RuntimeCompiler, FailsAtOnceWhenNoBuildCanStart)
{
    SilentLogger logger;
    CountingListener first;
    CountingListener second;

    // This platform has no shared-heap library: the program's compiler never builds.
    RuntimeCompiler program(logger);
    program.addListener(&first);
    program.addListener(&second);
    program.recompile();
    EXPECT_EQ(first.results, std::vector<bool>{false});
    EXPECT_EQ(second.results, std::vector<bool>{false});
    EXPECT_FALSE(program.isCompiling());

    RuntimeCompiler outsideTree(logger, setupWith("/home/dev/src/velan1/Version.h", true));
    outsideTree.addListener(&first);
    outsideTree.recompile();
    EXPECT_EQ(first.results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(outsideTree.isCompiling());
}

TEST(RuntimeCompiler, ListenersHearTheBuildAfterItsThreadEnded)
{
    SilentLogger logger;
    Gate gate;
    RuntimeCompiler::Setup setup = setupWith("/home/dev/src/qz/velan1/Version.h", true);
    setup.build = [&gate](MSVCCompiler::IErrorLogger& errors) { return gate.build(errors); };
    RuntimeCompiler compiler(logger, setup);
    CountingListener listener;
    CountingListener removed;
    compiler.addListener(&listener);
    compiler.addListener(&removed);
    compiler.addListener(&removed);
    compiler.removeListener(&removed);

    compiler.recompile();
    ASSERT_TRUE(compiler.isCompiling());
    gate.waitUntilStarted();
    compiler.update();
    EXPECT_TRUE(listener.results.empty()) << "never before the thread ended";

    // A second request while the build runs fails at once and leaves the build alone.
    compiler.recompile();
    EXPECT_EQ(listener.results, std::vector<bool>{false});
    EXPECT_EQ(removed.results, std::vector<bool>{false}) << "removed at its first occurrence only";
    EXPECT_TRUE(compiler.isCompiling());

    gate.open(true);
    updateUntilHeard(compiler, listener, 2);
    EXPECT_EQ(listener.results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(compiler.isCompiling());
    compiler.update();
    EXPECT_EQ(listener.results.size(), 2u);
}

TEST(RuntimeCompiler, BuildOnThisTargetReportsThatItCannotCompile)
{
    class RecordingErrors : public MSVCCompiler::IErrorLogger
    {
    public:
        void logError(const char* a, const char* b, const char* c, const char* d) override
        {
            messages.push_back(std::string(a) + b + c + d);
        }
        std::vector<std::string> messages;
    } errors;
    EXPECT_FALSE(RuntimeCompiler::buildForThisTarget(errors));
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Cannot compile - only supports Win64 Release and Win64 Debug"});

    SilentLogger logger;
    RuntimeCompiler compiler(logger, setupWith("/home/dev/src/qz/velan1/Version.h", true));
    CountingListener listener;
    compiler.addListener(&listener);
    compiler.recompile();
    updateUntilHeard(compiler, listener, 1);
    EXPECT_EQ(listener.results, std::vector<bool>{false});

    // Destroying the compiler while a build runs waits for it.
    Gate gate;
    RuntimeCompiler::Setup setup = setupWith("/home/dev/src/qz/velan1/Version.h", true);
    setup.build = [&gate](MSVCCompiler::IErrorLogger& errors) { return gate.build(errors); };
    auto running = std::make_unique<RuntimeCompiler>(logger, setup);
    running->recompile();
    gate.waitUntilStarted();
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open(false);
    });
    running.reset();
    opener.join();
}

} // namespace
