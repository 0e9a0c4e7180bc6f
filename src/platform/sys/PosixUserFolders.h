#pragma once

#include "platform/sys/Environment.h"
#include "platform/sys/UserFolders.h"

namespace qz::platform::sys {

/// Folders after the XDG base-directory rules: appData() is $XDG_DATA_HOME/Velan1/
/// (default ~/.local/share/Velan1/); QZ_APPDATA, when set, names the folder itself.
class PosixUserFolders : public UserFolders
{
public:
    explicit PosixUserFolders(Environment environment = processEnvironment());

    std::string appData() const override;
    std::string programPath() const override;
    std::string tempDir() const override;

private:
    Environment m_environment;
};

} // namespace qz::platform::sys
