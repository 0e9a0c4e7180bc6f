#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::file {

namespace package {
class IFilePackage;
}

/// One file a loader is about to read, as handed to sortByArchiveOrder and enableQueue.
struct ReadRequest
{
    qz::string::DynamicString name;
    /// The caller's; the file system never touches it.
    void* item = nullptr;
    /// Written by sortByArchiveOrder: where the package stores the file, 0xFFFFFFFF when
    /// it does not hold it.
    std::uint32_t archiveOffset = 0;
    /// The caller's ordering: larger keys are read first.
    std::int32_t orderKey = 0;
};

/// One entry of the file manager's read queue, resolved to its package once.
struct QueuedRead
{
    qz::string::DynamicString name;
    std::int32_t orderKey = 0;
    /// The package that resolved the name, null when none did.
    package::IFilePackage* package = nullptr;
    /// Byte offset of the stored data inside that package's file.
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
};

/// Stable sort: larger order key first, equal keys by archive offset ascending.
void sortByOrderKeyAndOffset(ReadRequest* requests, std::uint32_t count);

} // namespace qz::file
