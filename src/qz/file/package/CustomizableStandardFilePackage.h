#pragma once

#include "qz/file/package/IFilePackage.h"

#include <string>

namespace qz::file::package {

/// The package over ordinary files below a folder of the disk: the one that writes and
/// deletes (saves, options, editor output) and that serves files no archive holds.
///
/// Full paths are the base folder, the root and the name. Names under an excluded prefix
/// or holding an excluded substring are neither listed nor reported as existing; they are
/// still read. Writes and deletes refuse excluded names and names that could leave the
/// folder (".." segments, absolute names, drive colons). Files of 4 GiB or more are not
/// handled. Paths of 512 characters or more are refused rather than cut, since a cut path
/// names another file.
class CustomizableStandardFilePackage : public IFilePackage
{
public:
    struct Exclusions
    {
        qz::container::Vector<qz::string::DynamicString> prefixes;
        qz::container::Vector<qz::string::DynamicString> substrings;
    };

    /// Longest full path handled, in characters.
    static constexpr std::size_t maxPathLength = 511;

    /// root "./" is taken as empty; the exclusions are copied.
    CustomizableStandardFilePackage(const char* root, const Exclusions& exclusions);
    ~CustomizableStandardFilePackage() override;

    /// Whether name lies under an excluded prefix or holds an excluded substring.
    bool isExcluded(const char* name) const;

    void setReadCallback(IFilePackageReadCallback* callback) override;
    /// An empty file reads as the empty result, so the next package answers.
    FileReadResult readFile(const qz::string::DynamicString& name) override;
    /// False for excluded names; folders count as existing.
    bool fileExists(const qz::string::DynamicString& name) override;
    bool isPackedFile(const qz::string::DynamicString& name) override;
    /// The size of the name taken relative to the working folder (no base folder, root or
    /// exclusion); 0 when it cannot be read or does not fit in 32 bits.
    std::uint64_t getFileSize(const qz::string::DynamicString& name) override;
    /// True only when every byte was written and the file closed cleanly. With
    /// createFolders the missing folders along the path are made first.
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders) override;
    bool deleteFile(const char* name) override;
    void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count) override;
    void appendFileNames(qz::container::Vector<qz::string::DynamicString>& names) override;
    void findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags) override;
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size) override;
    bool resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location) override;

private:
    /// Base folder, root and name; false when the result would be too long.
    bool makeFullPath(const char* name, std::string& path) const;
    /// Safe to write or delete: no ".." segment, not absolute, no ':' and not excluded.
    bool isWritableName(const char* name) const;

    std::string m_root;
    Exclusions m_exclusions;
    IFilePackageReadCallback* m_readCallback = nullptr;
};

} // namespace qz::file::package
