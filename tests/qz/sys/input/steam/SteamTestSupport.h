#pragma once

#include "platform/online/ScriptedOnlineService.h"
#include "platform/sys/FakeUserFolders.h"
#include "qz/file/package/MultiFilePackage.h"
#include "qz/string/DynamicString.h"

#include <map>
#include <string>

namespace qz::sys::input::test {

/// A file aggregate in memory; writes can be refused.
class MemoryFilePackage : public qz::file::package::MultiFilePackage
{
public:
    bool fileExists(const qz::string::DynamicString& name) override
    {
        return files.count(std::string(name.toStringView())) != 0;
    }
    bool writeFile(const char* path, const void* data, std::uint32_t size, int, bool createFolders) override
    {
        lastCreateFolders = createFolders;
        if (refuseWrites) {
            return false;
        }
        files[path] = std::string(static_cast<const char*>(data), size);
        return true;
    }

    std::map<std::string, std::string> files;
    bool refuseWrites = false;
    bool lastCreateFolders = false;
};

/// Installs a scripted online service and an application-data folder for the life of the
/// object.
class ScriptedOnline
{
public:
    ScriptedOnline()
    {
        folders.setAppData("/home/player/.local/share/Velan1/");
        qz::platform::sys::UserFolders::install(&folders);
        qz::platform::online::OnlineService::install(&service);
    }
    ~ScriptedOnline()
    {
        qz::platform::online::OnlineService::install(nullptr);
        qz::platform::sys::UserFolders::install(nullptr);
    }

    qz::platform::sys::FakeUserFolders folders;
    qz::platform::online::ScriptedOnlineService service;
};

} // namespace qz::sys::input::test
