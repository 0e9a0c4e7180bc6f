#include "qz/sys/compiler/MSVCCompiler.h"

#include "qz/string/UtfConversions.h"
#include "qz/sys/file/FileHandle.h"
#include "qz/sys/file/FileUtil.h"

#include <algorithm>
#include <climits>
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
    // Compiling replays the 64-bit Visual Studio tool chain's recorded command lines; that
    // tool chain does not run on this target.
    (void)project;
    report(unsupportedTargetMessage);
    return false;
}

bool MSVCCompiler::linkProject(Project& project)
{
    (void)project;
    report(unsupportedTargetMessage);
    return false;
}

} // namespace qz::sys::compiler
