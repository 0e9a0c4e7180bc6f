#pragma once

#include "platform/sys/SystemInfo.h"

namespace qz::platform::sys {

/// Answers a test sets (0 for both until then).
class FakeSystemInfo : public SystemInfo
{
public:
    unsigned logicalProcessorCount() const override { return m_processors; }
    int osVersion() const override { return m_version; }

    void setLogicalProcessorCount(unsigned count) { m_processors = count; }
    void setOsVersion(int version) { m_version = version; }

private:
    unsigned m_processors = 0;
    int m_version = 0;
};

} // namespace qz::platform::sys
