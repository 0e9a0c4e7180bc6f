#pragma once

#include "qz/sys/thread/CriticalSection.h"

namespace qz::sys::thread {

/// Holds a critical section for the lifetime of a scope.
class CriticalSectionLock
{
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.lock(); }
    ~CriticalSectionLock() { m_section.unlock(); }

    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

} // namespace qz::sys::thread
