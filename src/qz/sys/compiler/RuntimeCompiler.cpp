#include "qz/sys/compiler/RuntimeCompiler.h"

#include "platform/sys/UserFolders.h"
#include "qz/lang/SharedHeap.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/compiler/ICompileListener.h"
#include "qz/sys/compiler/ICompiledModule.h"
#include "qz/sys/file/FileUtil.h"
#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/IThreadEntry.h"
#include "qz/sys/thread/Thread.h"
#include "qz/util/HighResolutionTime.h"

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace qz::sys::compiler {

using qz::container::Vector;
using qz::string::DynamicString;
using qz::string::TemporaryHeapString;

namespace {

/// The game's version header is compiled into the program from inside the source tree;
/// this file's own build-time path lies in the same tree and locates it the same way.
constexpr const char* builtVersionHeaderPath = __FILE__;

constexpr int stateIdle = 0;
constexpr int stateCompiling = 1;

/// Thread priority "highest".
constexpr std::int32_t highestPriority = 2;

} // namespace

/// A module over a loaded library's handle (none at first).
class RuntimeCompiler::CompiledModule : public ICompiledModule
{
public:
    explicit CompiledModule(void* handle = nullptr) : m_handle(handle) {}
    void* getFunction(const char* name) override
    {
        return m_handle != nullptr ? ::dlsym(m_handle, name) : nullptr;
    }

private:
    void* m_handle;
};

class RuntimeCompiler::Impl : public MSVCCompiler::IErrorLogger, public qz::sys::thread::IThreadEntry
{
public:
    Impl(qz::sys::ILogger& logger, Setup setup) : m_logger(logger), m_setup(std::move(setup))
    {
        m_executablePath = qz::platform::sys::UserFolders::current().programPath();
        std::replace(m_executablePath.begin(), m_executablePath.end(), '\\', '/');
        m_executableTime = qz::sys::file::getFileTimeStamp(m_executablePath.c_str());
        findSourceTree(m_setup.versionHeaderPath != nullptr ? m_setup.versionHeaderPath : "");
    }

    ~Impl() override
    {
        if (m_state == stateCompiling) {
            qz::sys::thread::joinAndDestroyThread(m_thread);
            m_thread = nullptr;
        }
    }

    void logError(const char* a, const char* b, const char* c, const char* d) override
    {
        TemporaryHeapString text;
        for (const char* piece : {a, b, c, d}) {
            text.appendText(piece);
        }
        std::lock_guard<qz::sys::thread::CriticalSection> hold(m_lock);
        m_errorTexts.pushBack(std::move(text));
    }

    /// The build thread.
    void run() override
    {
        m_buildStartTime = qz::util::getHighResolutionTime();
        const bool result = m_setup.build ? m_setup.build(*this) : false;
        m_buildResult.store(result, std::memory_order_release);
    }

    void recompile()
    {
        const bool sharedHeapLoaded = m_setup.isSharedHeapLoaded != nullptr && m_setup.isSharedHeapLoaded();
        if (!sharedHeapLoaded || m_state == stateCompiling || m_gameSourceFolder.empty()) {
            tellFailureAtOnce();
            return;
        }
        m_buildResult.store(false, std::memory_order_relaxed);
        m_thread = qz::sys::thread::Thread::createThread(this, "RuntimeCompiler");
        if (m_thread == nullptr) {
            tellFailureAtOnce();
            return;
        }
        m_thread->setPriority(highestPriority);
        m_state = stateCompiling;
    }

    void update()
    {
        if (m_state != stateCompiling) {
            return;
        }
        {
            std::lock_guard<qz::sys::thread::CriticalSection> hold(m_lock);
            m_errorTexts.clear();
        }
        if (!m_thread->join(0)) {
            return;
        }
        qz::sys::thread::joinAndDestroyThread(m_thread);
        m_thread = nullptr;
        const bool result = m_buildResult.load(std::memory_order_acquire);
        // By index: a listener may add or remove listeners while it is told.
        for (std::uint32_t i = 0; i < m_listeners.size(); ++i) {
            m_listeners.data()[i]->onCompileFinished(result, m_modules, m_names);
        }
        m_state = stateIdle;
    }

    void tellFailureAtOnce()
    {
        const Vector<ICompiledModule*> noModules;
        const Vector<DynamicString> noNames;
        for (std::uint32_t i = 0; i < m_listeners.size(); ++i) {
            m_listeners.data()[i]->onCompileFinished(false, noModules, noNames);
        }
    }

    /// The source root is the part before the first "/qz/"; the game's folder runs to the
    /// next '/' after it; the solution is "game.sln" in that folder.
    void findSourceTree(const std::string& header)
    {
        const std::size_t qz = header.find("/qz/");
        if (qz == std::string::npos) {
            return;
        }
        const std::size_t folderEnd = header.find('/', qz + 4);
        if (folderEnd == std::string::npos) {
            return;
        }
        m_sourceRoot = header.substr(0, qz);
        m_gameSourceFolder = header.substr(0, folderEnd);
        m_solutionPath = m_gameSourceFolder + "/" + "game" + ".sln";
    }

    qz::sys::ILogger& m_logger;
    Setup m_setup;
    int m_state = stateIdle;
    std::atomic<bool> m_buildResult{false};
    CompiledModule m_currentModule;
    std::string m_executablePath;
    std::int32_t m_executableTime = -1;
    std::string m_sourceRoot;
    std::string m_gameSourceFolder;
    std::string m_solutionPath;
    Vector<ICompiledModule*> m_modules;
    Vector<DynamicString> m_names;
    qz::sys::thread::CriticalSection m_lock{100};
    Vector<TemporaryHeapString> m_errorTexts;
    qz::sys::thread::Thread* m_thread = nullptr;
    Vector<ICompileListener*> m_listeners;
    std::int64_t m_buildStartTime = 0;
};

RuntimeCompiler::Setup RuntimeCompiler::defaultSetup()
{
    Setup setup;
    setup.versionHeaderPath = builtVersionHeaderPath;
    setup.isSharedHeapLoaded = &qz::lang::isSharedHeapLoaded;
    setup.build = &RuntimeCompiler::buildForThisTarget;
    return setup;
}

bool RuntimeCompiler::buildForThisTarget(MSVCCompiler::IErrorLogger& logger)
{
    MSVCCompiler compiler(logger);
    logger.logError(MSVCCompiler::unsupportedTargetMessage, "", "", "");
    return false;
}

RuntimeCompiler::RuntimeCompiler(qz::sys::ILogger& logger) : RuntimeCompiler(logger, defaultSetup()) {}

RuntimeCompiler::RuntimeCompiler(qz::sys::ILogger& logger, Setup setup)
    : m_impl(std::make_unique<Impl>(logger, std::move(setup)))
{
}

RuntimeCompiler::~RuntimeCompiler() = default;

void RuntimeCompiler::addListener(ICompileListener* listener)
{
    m_impl->m_listeners.pushBack(listener);
}

void RuntimeCompiler::removeListener(ICompileListener* listener)
{
    m_impl->m_listeners.remove(listener);
}

void RuntimeCompiler::recompile()
{
    m_impl->recompile();
}

void RuntimeCompiler::update()
{
    m_impl->update();
}

bool RuntimeCompiler::isCompiling() const
{
    return m_impl->m_state == stateCompiling;
}

const char* RuntimeCompiler::getSourceRoot() const
{
    return m_impl->m_sourceRoot.c_str();
}

const char* RuntimeCompiler::getGameSourceFolder() const
{
    return m_impl->m_gameSourceFolder.c_str();
}

const char* RuntimeCompiler::getSolutionPath() const
{
    return m_impl->m_solutionPath.c_str();
}

const char* RuntimeCompiler::getExecutablePath() const
{
    return m_impl->m_executablePath.c_str();
}

} // namespace qz::sys::compiler
