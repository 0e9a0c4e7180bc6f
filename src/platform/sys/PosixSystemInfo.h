#pragma once

#include "platform/sys/SystemInfo.h"

namespace qz::platform::sys {

/// The machine's own answers.
class PosixSystemInfo : public SystemInfo
{
public:
    /// The processors online (sysconf).
    unsigned logicalProcessorCount() const override;
    int osVersion() const override { return hostVersion; }
};

} // namespace qz::platform::sys
