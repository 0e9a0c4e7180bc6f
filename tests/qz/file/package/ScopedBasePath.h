#pragma once

#include "qz/sys/file/BasePath.h"

#include <string>

namespace qz::file::test {

/// Sets the process-wide base folder for one test, then puts the old one back.
class ScopedBasePath
{
public:
    explicit ScopedBasePath(const std::string& path) : m_old(qz::sys::file::getBasePath())
    {
        qz::sys::file::setBasePath(path.c_str());
    }
    ~ScopedBasePath() { qz::sys::file::setBasePath(m_old.c_str()); }
    ScopedBasePath(const ScopedBasePath&) = delete;
    ScopedBasePath& operator=(const ScopedBasePath&) = delete;

private:
    std::string m_old;
};

} // namespace qz::file::test
