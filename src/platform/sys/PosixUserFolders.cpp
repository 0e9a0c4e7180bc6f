#include "platform/sys/PosixUserFolders.h"

#include <climits>
#include <unistd.h>
#include <utility>

namespace qz::platform::sys {

namespace {

std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

} // namespace

PosixUserFolders::PosixUserFolders(Environment environment) : m_environment(std::move(environment)) {}

std::string PosixUserFolders::appData() const
{
    if (const char* overridden = nonEmptyVariable(m_environment, "QZ_APPDATA")) {
        return withTrailingSlash(overridden);
    }
    // The base-directory rules ignore relative values: they would move with the working folder.
    const char* dataHome = nonEmptyVariable(m_environment, "XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withTrailingSlash(dataHome) + applicationFolderName + "/";
    }
    const char* home = nonEmptyVariable(m_environment, "HOME");
    if (home != nullptr && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/" + applicationFolderName + "/";
    }
    return std::string();
}

std::string PosixUserFolders::programPath() const
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    // A full buffer may hold a cut path: report none rather than a wrong one.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(path)) {
        return std::string();
    }
    return std::string(path, static_cast<std::size_t>(length));
}

std::string PosixUserFolders::tempDir() const
{
    const char* tmp = nonEmptyVariable(m_environment, "TMPDIR");
    if (tmp != nullptr && tmp[0] == '/') {
        return withTrailingSlash(tmp);
    }
    return "/tmp/";
}

} // namespace qz::platform::sys
