#include "platform/crash/Provider.h"

#include "platform/crash/PosixProvider.h"

#include <atomic>

namespace qz::platform::crash {

namespace {

std::atomic<Provider*> replacementProvider{nullptr};

} // namespace

Provider& provider()
{
    static PosixProvider posix;
    Provider* replacement = replacementProvider.load();
    return replacement != nullptr ? *replacement : posix;
}

void setProvider(Provider* replacement)
{
    replacementProvider.store(replacement);
}

} // namespace qz::platform::crash
