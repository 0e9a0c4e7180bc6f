#include "qz/sys/compiler/MSVCCompiler.h"

#include "platform/sys/Files.h"
#include "platform/sys/Processes.h"
#include "qz/string/UtfConversions.h"
#include "qz/sys/compiler/CommandOutputReader.h"
#include "qz/sys/file/FileHandle.h"
#include "qz/sys/file/FileUtil.h"
#include "qz/sys/time/SystemClock.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

namespace qz::sys::compiler {

using qz::container::Vector;
using qz::string::DynamicString;
using qz::string::TemporaryHeapString;

namespace {

/// The build's output folder below the solution and project folders.
constexpr const char* outputFolder = "x64/Release";

std::string_view view(const TemporaryHeapString& text)
{
    return std::string_view(text.getChars(), text.getLength());
}

TemporaryHeapString toHeap(std::string_view text)
{
    return TemporaryHeapString(text.data(), static_cast<std::uint32_t>(text.size()));
}

DynamicString toDynamic(std::string_view text)
{
    return DynamicString(text.data(), text.size());
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// Whether the line's first characters after its leading spaces and tabs are keyword.
bool beginsWith(std::string_view line, std::string_view keyword)
{
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) {
        ++start;
    }
    return line.substr(start, keyword.size()) == keyword;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// The first line from index from on that begins with keyword, or -1.
std::int64_t findLine(const Vector<TemporaryHeapString>& lines, std::uint32_t from, std::string_view keyword)
{
    for (std::uint32_t i = from; i < lines.size(); ++i) {
        if (beginsWith(view(lines.data()[i]), keyword)) {
            return i;
        }
    }
    return -1;
}

/// Without spaces, tabs, carriage returns and line feeds at both ends.
std::string_view trim(std::string_view text)
{
    const auto isTrimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/// Without double quotes at both ends.
std::string_view removeQuotes(std::string_view text)
{
    while (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == '"') {
        text.remove_suffix(1);
    }
    return text;
}

/// Every piece between separators, empty ones included: n separators give n + 1 pieces.
std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            parts.push_back(text);
            return parts;
        }
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
}

std::string withSlashes(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

/// The part up to and including the last '/'; empty when there is none.
std::string_view directoryPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

/// The part after the last '/', without its extension.
std::string_view fileNameWithoutExtension(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

/// Drops a leading "./" and folds every "segment/../" away.
std::string normalisePath(std::string path)
{
    if (path.compare(0, 2, "./") == 0) {
        path.erase(0, 2);
    }
    for (std::size_t at = path.find("/../"); at != std::string::npos; at = path.find("/../")) {
        if (at == 0) {
            // Nothing lies above the root: "/../x" is "/x".
            path.erase(0, 3);
            continue;
        }
        const std::size_t previous = path.rfind('/', at - 1);
        const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
        path.erase(start, at + 4 - start);
    }
    return path;
}

/// ASCII letters in upper case, as the tracking logs write them.
std::string upperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

/// A path as the tracking logs write it: upper case, backslash separators.
std::string logForm(std::string_view path)
{
    std::string result = upperCase(path);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

/// Every occurrence of from in text replaced by to, left to right; what a replacement
/// wrote is not searched again.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (std::size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

/// The line cut at its last space, the space dropped; empty when it has none.
std::string_view withoutLastToken(std::string_view line)
{
    const std::size_t space = line.rfind(' ');
    return space == std::string_view::npos ? std::string_view() : line.substr(0, space);
}

/// What follows the line's last space; the whole line when it has none.
std::string_view lastToken(std::string_view line)
{
    const std::size_t space = line.rfind(' ');
    return space == std::string_view::npos ? line : line.substr(space + 1);
}

std::string_view withoutCarriageReturn(std::string_view text)
{
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return text;
}

/// A command line's arguments: split at blanks, where double quotes group blanks into an
/// argument and are themselves dropped ("" alone is an empty argument).
std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && isBlank(c)) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

/// Whether base + relative names a file or folder, the letters of relative compared
/// without regard to case: the tracking logs write paths in upper case, the disk keeps
/// the real names.
bool existsIgnoringCase(const std::string& base, std::string_view relative)
{
    qz::platform::sys::Files& files = qz::platform::sys::Files::current();
    std::string path = base + std::string(relative);
    if (files.stat(path.c_str()).exists) {
        return true;
    }
    path = base;
    bool first = true;
    for (std::string_view part : split(relative, "/")) {
        if (part.empty()) {
            continue;
        }
        if (!first) {
            path += '/';
        }
        first = false;
        std::vector<qz::platform::sys::DirEntry> entries;
        const std::string partText(part);
        const auto sameName = [&partText](const qz::platform::sys::DirEntry& entry) {
            return ::strcasecmp(entry.name.c_str(), partText.c_str()) == 0;
        };
        if (!files.listDir(path.c_str(), qz::platform::sys::Files::listSkippedFolders, entries)) {
            return false;
        }
        const auto match = std::find_if(entries.begin(), entries.end(), sameName);
        if (match == entries.end()) {
            return false;
        }
        path += match->name;
    }
    return !first;
}

/// The file at key in map, made with name and the time stamp of key when missing.
MSVCCompiler::SourceFile* findOrCreate(MSVCCompiler::SourceMap& map, const DynamicString& key, std::string_view name)
{
    MSVCCompiler::SourceFile*& file = map[key];
    if (file == nullptr) {
        file = new MSVCCompiler::SourceFile();
        file->name = toDynamic(name);
        file->timestamp = qz::sys::file::getFileTimeStamp(key.getChars());
    }
    return file;
}

} // namespace

MSVCCompiler::MSVCCompiler(IErrorLogger& logger) : m_logger(logger) {}

MSVCCompiler::~MSVCCompiler()
{
    for (Project* project : m_projects) {
        delete project;
    }
    for (auto& entry : m_sources) {
        delete entry.second;
    }
    for (auto& entry : m_includes) {
        delete entry.second;
    }
}

void MSVCCompiler::report(const char* a, const char* b, const char* c, const char* d)
{
    m_logger.logError(a, b, c, d);
}

bool MSVCCompiler::readWholeFile(const char* path, TemporaryHeapString& bytes)
{
    qz::sys::file::FileHandle file;
    if (!file.open(path)) {
        return false;
    }
    const std::int64_t size = file.getSize();
    // Lengths are 32 bits wide; a larger file reads as a short read.
    std::uint32_t got = 0;
    if (size >= 0 && size < INT32_MAX) {
        bytes.resize(static_cast<std::uint32_t>(size));
        got = size > 0 ? file.read(bytes.getChars(), static_cast<std::uint32_t>(size)) : 0;
    }
    if (size < 0 || size >= INT32_MAX || got != static_cast<std::uint64_t>(size)) {
        bytes.freeBuffer();
        report("File ", path, " read failed");
        return false;
    }
    return true;
}

bool MSVCCompiler::readTextLines(const char* path, Vector<TemporaryHeapString>& lines)
{
    TemporaryHeapString bytes;
    if (!readWholeFile(path, bytes)) {
        return false;
    }
    for (std::string_view line : split(view(bytes), "\n")) {
        lines.pushBack(toHeap(line));
    }
    return true;
}

bool MSVCCompiler::readWideText(const char* path, TemporaryHeapString& text)
{
    TemporaryHeapString bytes;
    if (!readWholeFile(path, bytes)) {
        return false;
    }
    const std::uint32_t unitCount = bytes.getLength() / 2;
    Vector<std::uint16_t> units;
    units.reserve(unitCount + 1);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.getChars());
    for (std::uint32_t i = 0; i < unitCount; ++i) {
        units.pushBack(static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
    }
    units.pushBack(0);
    qz::string::appendUtf16TextAsUtf8(units.data(), text);
    return true;
}

bool MSVCCompiler::parseSolution(const char* path)
{
    Vector<TemporaryHeapString> lines;
    if (!readTextLines(path, lines)) {
        report("Failed to open solution ", path);
        return false;
    }
    m_solutionDir = toHeap(directoryPart(withSlashes(path)));

    std::uint32_t from = 0;
    for (;;) {
        const std::int64_t start = findLine(lines, from, "Project(");
        if (start < 0) {
            return true;
        }
        const auto i = static_cast<std::uint32_t>(start);
        // "EndProject" also begins an "EndProjectSection" line: a project with a section
        // ends there, and the search goes on after it.
        const std::int64_t end = findLine(lines, i + 1, "EndProject");
        if (end < 0) {
            report("Failed to find project end token");
            return false;
        }
        from = static_cast<std::uint32_t>(end) + 1;

        Project* project = new Project();
        m_projects.pushBack(project);

        const std::string_view line = view(lines.data()[i]);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            report("Failed to parse project parameters");
            return false;
        }
        const std::vector<std::string_view> parts = split(line.substr(equals + 1), ",");
        if (parts.size() != 3) {
            report("Failed to parse project parameters");
            return false;
        }
        project->name = toDynamic(removeQuotes(trim(parts[0])));
        const std::string projectPath = withSlashes(removeQuotes(trim(parts[1])));
        project->path = toDynamic(projectPath);
        if (!endsWith(projectPath, ".vcxproj")) {
            // A solution folder or a project of another kind.
            delete project;
            m_projects.popBack();
            continue;
        }
        const std::string_view guid = removeQuotes(trim(parts[2]));
        if (guid.size() < 30 || guid.front() != '{' || guid.back() != '}') {
            report("Failed to parse GUID for project");
            return false;
        }
        project->guid = toDynamic(guid);

        const std::int64_t section = findLine(lines, i + 1, "ProjectSection(ProjectDependencies)");
        if (section < 0 || section >= end) {
            continue;
        }
        for (std::uint32_t k = static_cast<std::uint32_t>(section) + 1; k < lines.size(); ++k) {
            const std::string_view dependency = trim(view(lines.data()[k]));
            if (beginsWith(dependency, "EndProjectSection")) {
                break;
            }
            const std::vector<std::string_view> pair = split(dependency, " = ");
            if (pair.size() != 2) {
                report("Failed to parse dependencies for project");
                return false;
            }
            if (trim(pair[0]) != trim(pair[1])) {
                report("Failed to parse dependencies for project (expected identical GUIDs)");
                return false;
            }
            const DynamicString dependencyGuid = toDynamic(trim(pair[0]));
            if (project->dependencyGuids.find(dependencyGuid) == project->dependencyGuids.end()) {
                project->dependencyGuids.pushBack(dependencyGuid);
            }
        }
    }
}

bool MSVCCompiler::parseProject(Project& project, const char* path)
{
    const std::string_view folder = directoryPart(path);
    project.projectDir = toHeap(folder);
    const std::size_t root = folder.find("/qz/");
    if (root == std::string_view::npos) {
        project.sourceRoot = toHeap(folder);
        const std::string folderText(folder);
        report("Failed to parse source root from ", folderText.c_str());
        return false;
    }
    project.sourceRoot = toHeap(folder.substr(0, root + 1));

    Vector<TemporaryHeapString> lines;
    if (!readTextLines(path, lines)) {
        report("Failed to open project ", path);
        return false;
    }

    const std::int64_t typeLine = findLine(lines, 0, "<ConfigurationType>");
    if (typeLine >= 0) {
        const std::string_view type = view(lines.data()[typeLine]);
        if (type.find("DynamicLibrary") != std::string_view::npos) {
            project.type = typeDynamicLibrary;
        } else if (type.find("StaticLibrary") != std::string_view::npos) {
            project.type = typeStaticLibrary;
        } else if (type.find("Application") != std::string_view::npos) {
            project.type = typeApplication;
        } else {
            // A kind of project that is never built here: no sources to look at.
            return true;
        }
    }

    for (const TemporaryHeapString& text : lines) {
        const std::string_view line = view(text);
        if (!beginsWith(line, "<ClCompile Include=\"")) {
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::size_t open = line.find('"', equals);
        const std::size_t close = line.rfind('"');
        if (open == std::string_view::npos || close <= open) {
            report("Failed to parse file in project");
            return false;
        }
        const std::string_view name = line.substr(open + 1, close - open - 1);
        const std::string full = normalisePath(std::string(folder) + withSlashes(name));
        if (!endsWith(full, ".cpp")) {
            continue;
        }
        const DynamicString key = toDynamic(full);
        project.sources[key] = findOrCreate(m_sources, key, name);
    }
    return true;
}

bool MSVCCompiler::scanIncludes(Project& project, SourceFile& file, const char* path, bool quiet)
{
    if (file.scanned) {
        return true;
    }
    file.scanned = true;

    Vector<TemporaryHeapString> lines;
    if (!readTextLines(path, lines)) {
        if (!quiet) {
            report("Failed to open source file ", path);
        }
        return false;
    }

    const std::string_view folder = directoryPart(path);
    for (const TemporaryHeapString& text : lines) {
        const std::string_view line = view(text);
        if (!beginsWith(line, "#include")) {
            continue;
        }
        // Only quoted includes are the game's own; angle-bracket ones are not followed.
        const std::size_t open = line.find('"');
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos) {
            continue;
        }
        const std::string name = withSlashes(trim(line.substr(open + 1, close - open - 1)));
        std::string resolved;
        if (name.size() >= 3 && name.compare(0, 3, "qz/") == 0) {
            resolved = std::string(view(project.sourceRoot)) + name;
        } else {
            resolved = std::string(folder) + name;
            if (!qz::sys::file::fileExists(resolved.c_str())) {
                resolved = std::string(view(project.projectDir)) + name;
            }
        }
        const DynamicString key = toDynamic(normalisePath(std::move(resolved)));
        file.includes[key] = findOrCreate(m_includes, key, name);
    }

    for (auto entry = file.includes.begin(); entry != file.includes.end();) {
        if (scanIncludes(project, *entry->second, entry->first.getChars(), true)) {
            ++entry;
        } else {
            // An include that cannot be read is left out without a report.
            entry = file.includes.erase(entry);
        }
    }
    return true;
}

bool MSVCCompiler::scanProjectIncludes(Project& project)
{
    for (auto& entry : project.sources) {
        if (!scanIncludes(project, *entry.second, entry.first.getChars(), false)) {
            return false;
        }
    }
    return true;
}

std::int32_t MSVCCompiler::getNewestIncludeTime(Project& project, SourceFile& file)
{
    std::int32_t newest = file.timestamp;
    for (auto& entry : file.includes) {
        SourceFile& node = *entry.second;
        if (!node.newestIncludeTimeKnown) {
            // Known before it is worked out, so that include cycles end.
            node.newestIncludeTime = node.timestamp;
            node.newestIncludeTimeKnown = true;
            node.newestIncludeTime = getNewestIncludeTime(project, node);
        }
        newest = std::max({newest, node.newestIncludeTime, node.timestamp});
    }
    return newest;
}

void MSVCCompiler::findSourcesToRecompile(Project& project, Vector<DynamicString>& sources)
{
    std::string objectDir = std::string(view(project.projectDir)) + outputFolder;
    if (project.type == typeApplication) {
        // A run-time build's objects stay apart from the full build's.
        objectDir += "/RuntimeCPP/";
        qz::sys::file::createDirectories(objectDir.c_str());
    } else {
        objectDir += "/";
    }
    const std::string library = std::string(view(m_solutionDir)) + outputFolder + "/" +
                                project.name.getChars() + ".lib";
    project.libTime = qz::sys::file::getFileTimeStamp(library.c_str());

    std::int32_t newest = 0;
    for (auto& entry : project.sources) {
        SourceFile& file = *entry.second;
        const std::string object = objectDir + std::string(fileNameWithoutExtension(entry.first.toStringView())) + ".obj";
        const std::int32_t objectTime = qz::sys::file::getFileTimeStamp(object.c_str());
        newest = std::max(newest, objectTime);

        if (objectTime == -1 || objectTime < file.timestamp) {
            file.outdated = true;
        }
        if (!file.outdated && objectTime < getNewestIncludeTime(project, file)) {
            file.outdated = true;
        }
        if (file.outdated) {
            file.selected = true;
            sources.pushBack(entry.first);
            report(entry.first.getChars(), " needs recompile.");
            project.needsLink = true;
        } else if (objectTime > m_referenceTime) {
            file.selected = true;
            sources.pushBack(entry.first);
        } else if (project.type == typeStaticLibrary && objectTime > project.libTime) {
            file.selected = true;
        }
    }
    if (project.libTime < newest) {
        project.needsLink = true;
    }
}

MSVCCompiler::Project* MSVCCompiler::findApplicationProject()
{
    for (Project* project : m_projects) {
        if (project->type == typeApplication && ::strcasecmp(project->name.getChars(), "velan1") == 0) {
            return project;
        }
    }
    return nullptr;
}

void MSVCCompiler::resolveDependencies()
{
    for (Project* project : m_projects) {
        project->dependencies.clear();
        for (const DynamicString& guid : project->dependencyGuids) {
            for (Project* candidate : m_projects) {
                if (candidate->guid == guid) {
                    project->dependencies.pushBack(candidate);
                    break;
                }
            }
        }
    }
}

void MSVCCompiler::collectDependencies(Project& project, Vector<Project*>& projects)
{
    for (Project* dependency : project.dependencies) {
        if (projects.find(dependency) == projects.end()) {
            projects.pushBack(dependency);
            collectDependencies(*dependency, projects);
        }
    }
}

bool MSVCCompiler::compileProject(Project& project)
{
    report("Building project: ", project.name.getChars());
    const std::string outputDir = std::string(view(project.projectDir)) + outputFolder + "/";
    const std::string logPath = outputDir + "cl.command.1.tlog";
    TemporaryHeapString log;
    if (!readWideText(logPath.c_str(), log)) {
        report("Failed to open compile command file ", logPath.c_str());
        return false;
    }

    // The options of the three kinds of compile the last full build ran: the file that
    // creates the precompiled header, the files that use it, and the files without it.
    std::string createOptions;
    std::string useOptions;
    std::string plainOptions;
    bool haveCreate = false;
    bool haveUse = false;
    bool havePlain = false;
    for (const std::string_view line : split(view(log), "\n")) {
        if (line.substr(0, 2) != "/c") {
            continue;
        }
        if (line.find("/Yc\"") != std::string_view::npos) {
            if (!haveCreate) {
                createOptions = withoutLastToken(line);
                haveCreate = true;
            }
        } else if (line.find("/Yu\"") != std::string_view::npos) {
            if (!haveUse) {
                useOptions = withoutLastToken(line);
                haveUse = true;
            }
        } else {
            if (!havePlain) {
                plainOptions = withoutLastToken(line);
                havePlain = true;
            }
            const std::string compiled = withSlashes(withoutCarriageReturn(lastToken(line)));
            for (auto& entry : project.sources) {
                if (upperCase(entry.first.toStringView()) == compiled) {
                    entry.second->usesPrecompiledHeader = false;
                }
            }
        }
    }

    if (project.type == typeApplication) {
        // A run-time build's objects and precompiled header go beside the full build's.
        const std::string outputLog = logForm(outputFolder);
        const std::string runtimeLog = logForm(std::string(outputFolder) + "/RuntimeCPP");
        createOptions = replaceAll(createOptions, outputLog, runtimeLog);
        useOptions = replaceAll(useOptions, outputLog, runtimeLog);
        plainOptions = replaceAll(plainOptions, outputLog, runtimeLog);
    }

    constexpr std::string_view pchSource = "Precompiled.cpp";
    bool hasPch = false;
    for (const auto& entry : project.sources) {
        hasPch = hasPch || entry.second->name.toStringView() == pchSource;
    }

    struct Pass
    {
        bool runs;
        const std::string& options;
        bool pchSource;
        bool usesPch;
    };
    const Pass passes[] = {
        {hasPch, createOptions, true, true},
        {hasPch, useOptions, false, true},
        {true, plainOptions, false, false},
    };
    for (const Pass& pass : passes) {
        if (!pass.runs) {
            continue;
        }
        std::string text = pass.options;
        bool any = false;
        for (const auto& entry : project.sources) {
            const SourceFile& file = *entry.second;
            if (file.outdated && (file.name.toStringView() == pchSource) == pass.pchSource &&
                file.usesPrecompiledHeader == pass.usesPch) {
                text += "\r\n";
                text += file.name.toStringView();
                any = true;
            }
        }
        if (!any) {
            continue;
        }
        TemporaryHeapString responseFile(outputDir.c_str());
        if (!writeResponseFile(text.c_str(), responseFile)) {
            report("Failed to write compiler parameters to ", responseFile.getChars());
            return false;
        }
        const std::string command =
            std::string("cl.exe @\"") + responseFile.getChars() + "\" /nologo /errorReport:prompt /MP4";
        if (!runCommands(project.projectDir.getChars(), command.c_str())) {
            report("Compile failed.");
            return false;
        }
    }
    return true;
}

bool MSVCCompiler::linkProject(Project& project)
{
    if (project.type == typeStaticLibrary) {
        // Its changed objects are linked straight into the module instead (the quick link).
        return true;
    }
    report("Linking project: ", project.name.getChars());
    const std::string projectDir(view(project.projectDir));
    const std::string outputDir = projectDir + outputFolder + "/";
    const std::string logPath = outputDir + "link.command.1.tlog";
    TemporaryHeapString log;
    if (!readWideText(logPath.c_str(), log)) {
        report("Failed to open link command file ", logPath.c_str());
        return false;
    }
    const std::vector<std::string_view> lines = split(view(log), "\n");
    if (lines.size() < 2) {
        report("Failed to parse command file ", logPath.c_str());
        return false;
    }
    const std::string_view recorded = lines[1];
    const bool application = project.type == typeApplication;

    // The log joins file names ("A.OBJB.OBJ"); the program's output becomes the module's.
    std::string command;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const char c = recorded[i];
        const std::string_view next = recorded.substr(i + 1, 3);
        if (c != '.') {
            command += c;
        } else if ((next == "OBJ" || next == "RES" || next == "LIB") && i + 4 < recorded.size() &&
                   std::isalnum(static_cast<unsigned char>(recorded[i + 4])) != 0) {
            command.append(".").append(next).append(" ");
            i += 3;
        } else if (application && next == "EXE") {
            command += "DLL.DLL";
            i += 3;
        } else if (application && next == "PDB") {
            command += "DLL.PDB";
            i += 3;
        } else {
            command += c;
        }
    }

    if (application) {
        const std::string outputLog = logForm(outputFolder);
        const std::string runtimeLog = logForm(std::string(outputFolder) + "/RuntimeCPP");
        const std::string sourceRootLog = logForm(view(project.sourceRoot));
        command = replaceAll(command, outputLog, runtimeLog);

        // Objects that were not rebuilt are taken from the normal output folder.
        const std::string tokens = command;
        for (const std::string_view part : split(tokens, " ")) {
            const std::string_view token = withoutCarriageReturn(part);
            const bool inRuntime = token.substr(0, runtimeLog.size()) == runtimeLog;
            const bool inSources = !sourceRootLog.empty() && token.substr(0, sourceRootLog.size()) == sourceRootLog;
            if (!inRuntime && !inSources) {
                continue;
            }
            const bool exists =
                inSources ? existsIgnoringCase(std::string(view(project.sourceRoot)),
                                               withSlashes(token.substr(sourceRootLog.size())))
                          : existsIgnoringCase(projectDir, withSlashes(token));
            if (!exists) {
                command = replaceAll(command, token, replaceAll(token, runtimeLog, outputLog));
            }
        }

        // The quick link: changed objects of the static libraries the module links are
        // linked in directly instead of rebuilding the libraries.
        for (Project* library : m_projects) {
            if (library->type != typeStaticLibrary ||
                command.find(outputLog + "\\" + logForm(library->name.toStringView()) + ".LIB") == std::string::npos) {
                continue;
            }
            for (const auto& entry : library->sources) {
                if (!entry.second->selected) {
                    continue;
                }
                const std::string object = std::string(fileNameWithoutExtension(entry.first.toStringView())) + ".obj";
                report("  Quick link: ", object.c_str());
                command.append("  ").append(view(library->projectDir)).append(outputFolder).append("/");
                command.append(object).append("\r\n");
            }
        }
    }

    TemporaryHeapString responseFile(outputDir.c_str());
    if (!writeResponseFile(command.c_str(), responseFile)) {
        report("Failed to write compiler parameters to ", responseFile.getChars());
        return false;
    }
    // A dynamic library gets no tool run: nothing here builds it.
    std::string commandLine;
    if (application) {
        commandLine = std::string("link.exe @\"") + responseFile.getChars() +
                      "\" /NOLOGO /ERRORREPORT:PROMPT /DLL /DEF:\"../gamebase/RuntimeCPP.def\"";
    }
    if (!runCommands(project.projectDir.getChars(), commandLine.c_str())) {
        report("Link failed.");
        return false;
    }
    report("Link complete.");
    return true;
}

bool MSVCCompiler::runCommands(const char* folder, const char* commands)
{
    namespace psys = qz::platform::sys;
    CommandOutputReader output(m_logger);
    int errorLevel = 0;
    for (const std::string_view line : split(commands, "\n")) {
        const std::vector<std::string> arguments = splitCommandLine(withoutCarriageReturn(line));
        if (arguments.empty()) {
            continue;
        }
        const std::unique_ptr<psys::Child> child =
            psys::Processes::current().spawnIn(folder, arguments, psys::ChildOutput::Capture);
        if (child == nullptr) {
            output.flush();
            report("  Failed to start ", arguments[0].c_str());
            // Without a tool there is no exit status, so the run has no end line.
            return false;
        }
        const psys::ExitStatus status = child->wait();
        // Each tool's last line ends with the tool.
        output.read(child->output());
        output.flush();
        // A tool ended by a signal counts as failed with the shell's 128 + signal.
        errorLevel = status.exited ? status.code : status.signal != 0 ? 128 + status.signal : -1;
        if (errorLevel != 0) {
            break;
        }
    }
    return output.end(errorLevel);
}

bool MSVCCompiler::writeResponseFile(const char* text, TemporaryHeapString& path)
{
    const std::string folder(view(path));
    const auto ticks = static_cast<std::uint32_t>(qz::sys::time::getPerformanceCounter() / 1000000);
    // Another build may have made a file in the same millisecond: the next count is tried,
    // and an existing file is never opened.
    constexpr std::uint32_t attempts = 1000;
    for (std::uint32_t attempt = 0; attempt < attempts; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof(name), "%X.rsp", ticks + attempt);
        const std::string candidate = folder + name;
        path = TemporaryHeapString(candidate.c_str());
        std::FILE* file = qz::platform::sys::Files::current().openWrite(candidate.c_str(), "wbx");
        if (file == nullptr) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        const std::size_t length = std::strlen(text);
        const bool written = std::fwrite(text, 1, length, file) == length;
        if (std::fclose(file) != 0 || !written) {
            qz::platform::sys::Files::current().remove(candidate.c_str());
            return false;
        }
        return true;
    }
    return false;
}

} // namespace qz::sys::compiler
