#pragma once

#include "qz/sys/compiler/MSVCCompiler.h"

#include <functional>
#include <memory>

namespace qz::sys {
class ILogger;
}

namespace qz::sys::compiler {

class ICompileListener;

/// A development aid: on request it rebuilds the game's code on a thread of its own and
/// tells its listeners how that went, in the frame update after the build has ended. The
/// build needs the 64-bit Windows tool chain, so here every build fails with
/// MSVCCompiler::unsupportedTargetMessage.
class RuntimeCompiler
{
public:
    /// What the compiler depends on; defaultSetup() is the program's.
    struct Setup
    {
        /// Build-time path of the game's version header: the source tree is found from it.
        const char* versionHeaderPath = nullptr;
        /// Whether the shared-heap library is loaded; a rebuilt module cannot share the
        /// engine's heap and registry without it, so no build is started.
        bool (*isSharedHeapLoaded)() = nullptr;
        /// The build thread's work: reports through the logger and answers success.
        std::function<bool(MSVCCompiler::IErrorLogger& logger)> build;
    };

    /// The version header's path fixed at build time, the shared-heap state of the process
    /// and the build for this target.
    static Setup defaultSetup();
    /// The build for this target: makes the compiler helper with logger as its error logger
    /// and reports that it cannot compile here; always false.
    static bool buildForThisTarget(MSVCCompiler::IErrorLogger& logger);

    /// The logger is kept, not owned.
    explicit RuntimeCompiler(qz::sys::ILogger& logger);
    RuntimeCompiler(qz::sys::ILogger& logger, Setup setup);
    /// Waits for a running build without time limit.
    ~RuntimeCompiler();
    RuntimeCompiler(const RuntimeCompiler&) = delete;
    RuntimeCompiler& operator=(const RuntimeCompiler&) = delete;

    /// Appends a listener (not owned).
    void addListener(ICompileListener* listener);
    /// Removes the listener's first occurrence.
    void removeListener(ICompileListener* listener);
    /// Requests a build. When none can start (no shared heap, a build running, no source
    /// tree) every listener hears about a failure at once.
    void recompile();
    /// The per-frame step: once the build thread has ended, every listener hears the result.
    void update();

    bool isCompiling() const;
    /// The folder that holds the source tree ("" when it was not found).
    const char* getSourceRoot() const;
    /// The game's source folder ("" when it was not found).
    const char* getGameSourceFolder() const;
    /// The game's solution file ("" when the source tree was not found).
    const char* getSolutionPath() const;
    /// The running program's path ("" when it cannot be read).
    const char* getExecutablePath() const;

private:
    class Impl;
    class CompiledModule;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qz::sys::compiler
