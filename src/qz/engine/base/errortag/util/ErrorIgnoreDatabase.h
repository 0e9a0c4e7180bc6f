#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::engine::base::errortag::util {

/// One ignored tag: the object it applies to (or the any-GUID), the tag id and a note that
/// is kept and written back but never interpreted.
struct IgnoreEntry
{
    GUID guid;
    qz::string::DynamicString tagId;
    qz::string::DynamicString note;
};

/// The ignores of the editor's error tools: local ignores (list 0), a cached copy of the
/// global ignores (list 1) and a cached list of errors turned into tasks (list 2), each
/// mirrored in a text file under "config/" of the database's base folder. Used from the main
/// thread only.
class ErrorIgnoreDatabase
{
public:
    static constexpr std::int32_t LOCAL_IGNORES = 0;
    static constexpr std::int32_t GLOBAL_IGNORES = 1;
    static constexpr std::int32_t TASKED_ERRORS = 2;
    static constexpr std::int32_t NUM_LISTS = 3;
    /// Between the tag id and the note in a file line.
    static constexpr const char* SEPARATOR = "<-- DB_SEP -->";

    /// The process-wide database, created on the first call and never destroyed.
    static ErrorIgnoreDatabase* getInstance();

    /// A database on the working folder, with the none GUID as any-GUID and empty lists.
    ErrorIgnoreDatabase() = default;

    /// Sets the GUID that stands for every object; the error module sets its own before
    /// loading.
    void setAnyGUID(const GUID& guid) { anyGUID_ = guid; }
    const GUID& getAnyGUID() const { return anyGUID_; }

    /// The folder the "config/" files are read from and written to; "" is the working
    /// folder. A '/' is added when the folder does not end in one.
    void setBaseFolder(const char* folder);
    /// The file of a list, under the base folder; empty for an index outside 0 to 2.
    qz::string::TemporaryHeapString getListPath(std::int32_t listIndex) const;

    /// Replaces the list by the entries of its file; a missing or empty file leaves it
    /// empty. False for an index outside 0 to 2.
    bool loadList(std::int32_t listIndex);
    /// Writes the list's file anew; a file that cannot be opened is left as it was. False
    /// when nothing was written.
    bool writeList(std::int32_t listIndex) const;
    /// Appends an entry and writes the list. A tag id or note holding a line break, or a
    /// tag id holding the separator, would not read back as written and is refused.
    bool addEntry(std::int32_t listIndex, const char* tagId, const char* note, const GUID& guid);
    /// Erases the first entry with the GUID and tag id and writes the list; nothing is
    /// written when none matches. True when an entry was erased.
    bool removeEntry(std::int32_t listIndex, const char* tagId, const GUID& guid);
    /// Empties the list in memory only; the error module writes it afterwards.
    void clearList(std::int32_t listIndex);
    /// Whether an entry of any list names the tag id for guid, or for every object.
    bool isIgnored(const GUID& guid, const char* tagId) const;

    /// The entries of a list; an empty list for an index outside 0 to 2.
    const qz::container::Vector<IgnoreEntry>& getEntries(std::int32_t listIndex) const;

private:
    static bool isListIndex(std::int32_t listIndex) { return listIndex >= 0 && listIndex < NUM_LISTS; }
    void parseLine(std::int32_t listIndex, char* line);

    GUID anyGUID_;
    qz::string::TemporaryHeapString baseFolder_;
    qz::container::Vector<IgnoreEntry> lists_[NUM_LISTS];
};

} // namespace qz::engine::base::errortag::util
