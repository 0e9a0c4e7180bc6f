#pragma once

#include "platform/sys/UserFolders.h"

#include <string>
#include <utility>

namespace qz::platform::sys {

/// Folders a test sets; each answers exactly what was set ("" until then).
class FakeUserFolders : public UserFolders
{
public:
    std::string appData() const override { return m_appData; }
    std::string programPath() const override { return m_programPath; }
    std::string tempDir() const override { return m_tempDir; }

    void setAppData(std::string path) { m_appData = std::move(path); }
    void setProgramPath(std::string path) { m_programPath = std::move(path); }
    void setTempDir(std::string path) { m_tempDir = std::move(path); }

private:
    std::string m_appData;
    std::string m_programPath;
    std::string m_tempDir;
};

} // namespace qz::platform::sys
