#pragma once

#include "qz/container/Map.h"
#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::sys::compiler {

/// Knows the game's Visual Studio files: reads the solution (".sln") and its project files
/// (".vcxproj"), builds the graph of projects, sources and the files they include, and
/// decides from file times which sources need compiling. Made for one build request and
/// deleted afterwards; every report goes to the error logger.
///
/// Order of use: parseSolution, then parseProject for each project (the solution folder
/// followed by the project's path), scanProjectIncludes, findSourcesToRecompile, and only
/// then the build steps, which rely on the flags those set.
class MSVCCompiler
{
public:
    /// The text the run-time compiler's build reports on a target other than 64-bit Windows.
    static constexpr const char* unsupportedTargetMessage =
        "Cannot compile - only supports Win64 Release and Win64 Debug";

    /// Where the compiler's reports go.
    class IErrorLogger
    {
    public:
        virtual ~IErrorLogger() = default;
        /// One message made of the four texts in order; unused pieces are empty texts.
        virtual void logError(const char* a, const char* b, const char* c, const char* d) = 0;
    };

    class SourceFile;
    /// Files by full path, ordered by plain byte comparison of the paths.
    using SourceMap = qz::container::Map<qz::string::DynamicString, SourceFile*>;

    /// One file, shared by every project and includer that names it.
    class SourceFile
    {
    public:
        /// A ".cpp" file: the Include text as the project file writes it; an included file:
        /// the directive's text with '/' separators.
        qz::string::DynamicString name;
        /// The files this one includes directly, by resolved path (not owned).
        SourceMap includes;
        bool scanned = false;
        /// Its object file is missing or older than it or one of its includes; never cleared.
        bool outdated = false;
        /// Last write time in seconds, -1 when the file is missing.
        std::int32_t timestamp = -1;
        /// Memo of getNewestIncludeTime, valid once newestIncludeTimeKnown is set.
        std::int32_t newestIncludeTime = 0;
        bool newestIncludeTimeKnown = false;
        /// Cleared by the compile step for files the last full build compiled without the
        /// precompiled header.
        bool usesPrecompiledHeader = true;
        /// Takes part in the next compile or quick link.
        bool selected = false;
    };

    /// Configuration types of a project.
    static constexpr std::int32_t typeNotSet = 0;
    static constexpr std::int32_t typeStaticLibrary = 1;
    static constexpr std::int32_t typeDynamicLibrary = 2;
    static constexpr std::int32_t typeApplication = 3;

    class Project
    {
    public:
        /// The project name from the solution.
        qz::string::DynamicString name;
        /// The ".vcxproj" path as the solution writes it, with '/' separators.
        qz::string::DynamicString path;
        /// The project GUID with braces.
        qz::string::DynamicString guid;
        /// Folder of the project file, '/' separators, final '/'.
        qz::string::TemporaryHeapString projectDir;
        /// The folder that holds the engine's source tree ("qz/..." includes start here).
        qz::string::TemporaryHeapString sourceRoot;
        /// The project's ".cpp" files by full path (not owned).
        SourceMap sources;
        /// GUIDs of the projects it depends on, each once.
        qz::container::Vector<qz::string::DynamicString> dependencyGuids;
        /// The projects it depends on (not owned).
        qz::container::Vector<Project*> dependencies;
        bool needsLink = false;
        /// Last write time of the project's library in the solution's output folder.
        std::int32_t libTime = -1;
        std::int32_t type = typeNotSet;
    };

    explicit MSVCCompiler(IErrorLogger& logger);
    ~MSVCCompiler();
    MSVCCompiler(const MSVCCompiler&) = delete;
    MSVCCompiler& operator=(const MSVCCompiler&) = delete;

    /// Reads the projects of a solution file (no project file is read).
    bool parseSolution(const char* path);
    /// Reads one project file: its configuration type and its ".cpp" files.
    bool parseProject(Project& project, const char* path);
    /// Reads file's include directives, and those of the files they reach. Failing to read
    /// file is reported unless quiet; included files that cannot be read are dropped.
    bool scanIncludes(Project& project, SourceFile& file, const char* path, bool quiet);
    /// scanIncludes for each of the project's sources; fails at the first failure.
    bool scanProjectIncludes(Project& project);
    /// Marks and lists the sources to compile (see referenceTime) and reports each outdated one.
    void findSourcesToRecompile(Project& project, qz::container::Vector<qz::string::DynamicString>& sources);
    /// The newest last-write time among file and everything it includes.
    std::int32_t getNewestIncludeTime(Project& project, SourceFile& file);
    /// The application project named "velan1" (any letter case); null when there is none.
    Project* findApplicationProject();
    /// Fills every project's dependencies from its dependency GUIDs, in their order;
    /// a GUID that names no project of the solution is passed over.
    void resolveDependencies();
    /// Appends project's dependencies, depth first, each once.
    void collectDependencies(Project& project, qz::container::Vector<Project*>& projects);

    /// The file's lines, split at "\n" (a carriage return stays at the end of its line).
    bool readTextLines(const char* path, qz::container::Vector<qz::string::TemporaryHeapString>& lines);
    /// A UTF-16 file's text, up to its first zero unit, as UTF-8.
    bool readWideText(const char* path, qz::string::TemporaryHeapString& text);

    /// Compiles the project's outdated sources by replaying the compiler options that the
    /// last full build recorded in its tracking log ("cl.command.1.tlog" in the project's
    /// "x64/Release" folder): the sources that create the precompiled header, those that use
    /// it, then the others, each group through one response file; stops at the first group
    /// that fails. Clears usesPrecompiledHeader of sources the log compiled without it.
    bool compileProject(Project& project);
    /// Links the project by replaying its recorded link command ("link.command.1.tlog"): an
    /// application becomes a "DLL.DLL" module whose rebuilt objects come from the run-time
    /// folder and whose changed library objects are linked in directly (the quick link).
    /// A static library is not linked: true at once.
    bool linkProject(Project& project);
    /// Runs the command lines of commands (one a line) in folder, each only when the one
    /// before succeeded, reporting their output. Each line is split into arguments at
    /// blanks, double quotes grouping, and its program started directly, never through a
    /// command interpreter. True when the last tool run ended with exit code 0; false when
    /// a tool cannot be started.
    bool runCommands(const char* folder, const char* commands);
    /// Writes text into a new response file in folder (ending in '/'), named after the
    /// current tick count ("%X.rsp"); path becomes the file's path. A name already taken
    /// moves on to the next count, so an existing file is never written into. False
    /// without a report when the file cannot be made or written (path then names the last
    /// file tried).
    bool writeResponseFile(const char* text, qz::string::TemporaryHeapString& path);

    const SourceMap& getSources() const { return m_sources; }
    const SourceMap& getIncludes() const { return m_includes; }
    const qz::container::Vector<Project*>& getProjects() const { return m_projects; }
    const qz::string::TemporaryHeapString& getSolutionDir() const { return m_solutionDir; }
    /// Object files newer than this join the next build; 0 after construction, so every
    /// existing object file counts as newer until the caller sets its last build's time.
    std::int32_t getReferenceTime() const { return m_referenceTime; }
    void setReferenceTime(std::int32_t seconds) { m_referenceTime = seconds; }

private:
    /// Reads the whole file; false without a report when it cannot be opened.
    bool readWholeFile(const char* path, qz::string::TemporaryHeapString& bytes);
    void report(const char* a, const char* b = "", const char* c = "", const char* d = "");

    IErrorLogger& m_logger;
    SourceMap m_sources;
    SourceMap m_includes;
    qz::container::Vector<Project*> m_projects;
    qz::string::TemporaryHeapString m_solutionDir;
    std::int32_t m_referenceTime = 0;
};

} // namespace qz::sys::compiler
