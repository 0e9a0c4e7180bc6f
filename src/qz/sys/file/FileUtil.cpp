#include "qz/sys/file/FileUtil.h"

#include "platform/sys/Files.h"
#include "platform/sys/UserFolders.h"
#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/string/UtfConversions.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace qz::sys::file {

using qz::platform::sys::Files;
using qz::string::TemporaryHeapString;

namespace {

/// The path the system is asked about. A long path is decoded as UTF-8 and encoded again,
/// so a malformed or overlong sequence becomes U+FFFD: "\xC0\xAE" is never read as '.' nor
/// "\xC0\xAF" as '/', whatever a check of the text saw before.
const char* systemPath(const char* path, TemporaryHeapString& storage)
{
    if (std::strlen(path) < longPathLength) {
        return path;
    }
    qz::container::Vector<std::uint16_t> wide;
    qz::string::appendUtf8TextAsUtf16(path, wide);
    if (wide.empty() || wide.data()[wide.size() - 1] != 0) {
        wide.pushBack(0);
    }
    storage = TemporaryHeapString();
    qz::string::appendUtf16TextAsUtf8(wide.data(), storage);
    return storage.getChars();
}

std::string makeAppDataFolder()
{
    // The game's own folder is the last one of the user folders' application-data path;
    // this is the folder that holds it.
    std::string folder = qz::platform::sys::UserFolders::current().appData();
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    folder.resize(slash + 1);
    return folder;
}

} // namespace

bool fileExists(const char* path)
{
    TemporaryHeapString storage;
    return Files::current().stat(systemPath(path, storage)).exists;
}

bool copyFile(const char* source, const char* target)
{
    TemporaryHeapString sourceStorage;
    TemporaryHeapString targetStorage;
    return Files::current().copy(systemPath(source, sourceStorage), systemPath(target, targetStorage));
}

bool deleteFile(const char* path)
{
    TemporaryHeapString storage;
    const char* systemName = systemPath(path, storage);
    Files& files = Files::current();
    // Deleting a file never takes a folder with it, nor a link's folder.
    const qz::platform::sys::FileStatus status = files.stat(systemName);
    if (status.isDir) {
        return false;
    }
    return files.remove(systemName);
}

bool removeDirectory(const char* path)
{
    TemporaryHeapString storage;
    return Files::current().removeDir(systemPath(path, storage));
}

bool moveFile(const char* source, const char* target)
{
    TemporaryHeapString sourceStorage;
    TemporaryHeapString targetStorage;
    return Files::current().move(systemPath(source, sourceStorage), systemPath(target, targetStorage));
}

bool deleteTree(const char* path, TemporaryHeapString* errorText)
{
    TemporaryHeapString storage;
    std::vector<std::string> undeletable;
    const bool ok = Files::current().deleteTree(systemPath(path, storage), &undeletable);
    if (errorText != nullptr) {
        for (const std::string& file : undeletable) {
            errorText->appendText("Unable to delete file ");
            errorText->appendChars(file.data(), static_cast<std::uint32_t>(file.size()));
            errorText->appendText("\n");
        }
    }
    return ok;
}

void createDirectories(const char* path)
{
    Files::current().makeDirs(path);
}

bool getTempFileName(TemporaryHeapString& name)
{
    std::string path;
    if (!Files::current().makeTempFile(".", "qz", path)) {
        return false;
    }
    name = TemporaryHeapString(path.c_str());
    return true;
}

const char* getAppDataFolder()
{
    static const std::string folder = makeAppDataFolder();
    return folder.c_str();
}

std::int32_t getFileTimeStamp(const char* path)
{
    const qz::platform::sys::FileStatus status = Files::current().stat(path);
    if (!status.exists) {
        return -1;
    }
    // The stamp is 32 bits wide; later times stay the latest one it can hold.
    if (status.mtimeUtc > INT32_MAX) {
        return INT32_MAX;
    }
    if (status.mtimeUtc < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(status.mtimeUtc);
}

bool isNewer(const char* a, const char* b)
{
    return getFileTimeStamp(a) > getFileTimeStamp(b);
}

} // namespace qz::sys::file
