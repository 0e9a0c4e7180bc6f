#pragma once

#include <string>

namespace qz::platform::sys {

/// The folders the engine keeps its user's files in and runs from.
class UserFolders
{
public:
    /// Last folder of the application-data path.
    static constexpr const char* applicationFolderName = "Velan1";

    virtual ~UserFolders() = default;

    /// The user's application-data folder, ending in '/', or "" when it cannot be found.
    /// Serves the user-data folder of the foundation, the options and the cloud folders.
    virtual std::string appData() const = 0;
    /// The full path of the running program, or "" when it cannot be read. Serves the
    /// system helpers' executable path and crash reports.
    virtual std::string programPath() const = 0;
    /// The folder for temporary files, ending in '/'.
    virtual std::string tempDir() const = 0;

    /// The back end in use: the installed one, else the POSIX one.
    static UserFolders& current();
    /// Installs a back end (null: back to the POSIX one); not owned.
    static void install(UserFolders* backEnd);
};

} // namespace qz::platform::sys
