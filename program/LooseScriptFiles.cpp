#include "LooseScriptFiles.h"

#include "platform/sys/Files.h"
#include "qz/string/DynamicString.h"

#include <string>

namespace {

/// The data folder holds script sources; the engine asks for compiled ".lub" names. A
/// compiled file is used when there is one, its ".lua" source otherwise (Lua loads both).
std::string looseName(const qz::string::DynamicString& name)
{
    std::string path(name.getChars(), name.getLength());
    const std::size_t length = path.size();
    if (length > 4 && path.compare(length - 4, 4, ".lub") == 0 &&
        !qz::platform::sys::Files::current().stat(path.c_str()).exists) {
        path.replace(length - 4, 4, ".lua");
    }
    return path;
}

} // namespace

bool LooseScriptFiles::readFile(const qz::string::DynamicString& name, qz::container::Vector<char>& contents)
{
    qz::platform::sys::Files& files = qz::platform::sys::Files::current();
    const int file = files.openRead(looseName(name).c_str());
    if (file < 0) {
        return false;
    }
    std::uint64_t size = 0;
    bool ok = files.size(file, size) && size > 0 && size < 0x7FFFFFFFu;
    if (ok) {
        contents.resize(static_cast<std::uint32_t>(size), '\0');
        ok = files.readAt(file, 0, &contents[0], static_cast<std::size_t>(size)) == static_cast<std::int64_t>(size);
    }
    files.close(file);
    return ok;
}

bool LooseScriptFiles::fileExists(const qz::string::DynamicString& name)
{
    const qz::platform::sys::FileStatus status = qz::platform::sys::Files::current().stat(looseName(name).c_str());
    return status.exists && !status.isDir;
}
