#pragma once

#include "platform/sys/UrlOpener.h"

namespace qz::platform::sys {

/// Starts "xdg-open" with the address or the file's full path as its one argument,
/// through the current Processes back end, and does not wait for it.
class XdgUrlOpener : public UrlOpener
{
public:
    bool open(const char* url) override;
    bool openDocument(const char* path) override;
};

} // namespace qz::platform::sys
