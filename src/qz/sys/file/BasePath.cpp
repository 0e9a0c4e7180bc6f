#include "qz/sys/file/BasePath.h"

#include <mutex>

namespace qz::sys::file {

namespace {

std::mutex& basePathLock()
{
    static std::mutex lock;
    return lock;
}

std::string& basePath()
{
    static std::string path;
    return path;
}

} // namespace

std::string getBasePath()
{
    std::lock_guard<std::mutex> lock(basePathLock());
    return basePath();
}

void setBasePath(const char* path)
{
    std::lock_guard<std::mutex> lock(basePathLock());
    basePath() = path != nullptr ? path : "";
}

} // namespace qz::sys::file
