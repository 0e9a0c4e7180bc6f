#pragma once

#include <cstdint>

namespace qz::string {
class DynamicString;
}

namespace qz::file::package {

/// The aggregate of the mounted file packages, as the input devices use it: an existence
/// test and a write offered to the packages in order. The file subsystem provides the
/// aggregate; this is the part of it that the engine's foundation calls.
class MultiFilePackage
{
public:
    virtual ~MultiFilePackage() = default;

    /// True when any mounted package reports a file of that name.
    virtual bool fileExists(const qz::string::DynamicString& name) = 0;
    /// Offers the bytes to each package in order until one stores them (creating the
    /// missing folders first when createFolders is set); false when none does.
    virtual bool writeFile(const char* path, const void* data, std::uint32_t size, int flags,
                           bool createFolders) = 0;
};

} // namespace qz::file::package
