#pragma once

#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::engine::base {

/// The development list of Lua expression texts declared safe to evaluate, kept in a text
/// file that doubles as a generated source header. Nothing in the engine reads the list;
/// it is a tool for maintaining the file.
class SecureExpressionList
{
public:
    /// The list's file, under the base folder.
    static constexpr const char* FILE_PATH = "data/misc/dev/secure_lua_strings.txt";
    /// The entry after the last expression.
    static constexpr const char* END_MARKER = "_end_of_list_";

    /// An empty list on the working folder.
    SecureExpressionList();

    /// The folder the file is read from and written to; "" is the working folder. A '/' is
    /// added when the folder does not end in one.
    void setBaseFolder(const char* folder);
    qz::string::TemporaryHeapString getFilePath() const;

    /// Reads the expressions of the file. A file that cannot be read whole, or has no
    /// "{\r\n" line, gives a list of one empty text and false.
    bool loadSecureLuaStrings();
    /// Writes the file anew; nothing when it cannot be created. Expressions holding a double
    /// quote or a line feed are left out and the header counts the ones written. False when
    /// nothing or not everything could be written.
    bool saveSecureLuaStrings() const;

    /// Replaces the list by copies of the texts.
    void setExpressions(const char* const* texts, std::uint32_t count);
    std::uint32_t getCount() const { return entries_.size() - 1; }
    /// Expression index; the end marker at the count; null beyond it.
    const char* getEntry(std::uint32_t index) const;

    /// Whether the list built into the program holds nothing but its end marker.
    static bool isBuiltInSecureListEmpty();
    /// The value kept for the built-in list.
    static std::uint32_t getBuiltInSecureListChecksum();

private:
    void setEmptyText();

    qz::string::TemporaryHeapString baseFolder_;
    /// The expressions, then the end marker.
    qz::container::Vector<qz::string::TemporaryHeapString> entries_;
};

} // namespace qz::engine::base
