#include "qz/engine/base/errortag/util/ErrorIgnoreDatabase.h"

#include "qz/engine/base/WholeFile.h"
#include "qz/string/StringConversions.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace qz::engine::base::errortag::util {

namespace {

using qz::string::TemporaryHeapString;

const char* const LIST_FILES[ErrorIgnoreDatabase::NUM_LISTS] = {
    "config/local_warning_ignores.txt",
    "config/global_warning_ignores_cache.txt",
    "config/tasked_errors_cache.txt",
};

const char* const COMMENT_LINES[] = {
    "-- Do not hand edit! (Use the editor user interface instead)\r\n",
    "-- Notice, this file is not fully compatible with the editor global ignore database file format, even "
    "though it looks very similar.\r\n",
    "-- This file is a temporary local cache only.\r\n",
};

const std::size_t SEPARATOR_LENGTH = 14;

bool hasLineBreak(const char* text)
{
    return std::strpbrk(text, "\r\n") != nullptr;
}

bool skipLiteral(const char*& cursor, const char* literal)
{
    const std::size_t length = std::strlen(literal);
    if (std::strncmp(cursor, literal, length) != 0)
        return false;
    cursor += length;
    return true;
}

/// The GUID of a file line's GUID field: the four words as written, since the file keeps
/// whatever GUID an entry was given. Text that does not read as a GUID gives the none GUID.
GUID readGUIDField(const char* text)
{
    const char* cursor = text;
    if (!skipLiteral(cursor, "GUID('"))
        return GUID_NONE;
    std::uint32_t words[4];
    for (int i = 0; i < 4; ++i)
    {
        const qz::string::Hex32Reading reading = qz::string::stringToHex32(cursor);
        if (!reading.hasDigits || reading.overflow)
            return GUID_NONE;
        words[i] = reading.value;
        cursor = reading.end;
        if (!skipLiteral(cursor, i < 3 ? "','" : "')"))
            return GUID_NONE;
    }
    return GUID::fromRawWords(words[0], words[1], words[2], words[3]);
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

ErrorIgnoreDatabase* ErrorIgnoreDatabase::getInstance()
{
    static auto* instance = new ErrorIgnoreDatabase();
    return instance;
}

void ErrorIgnoreDatabase::setBaseFolder(const char* folder)
{
    baseFolder_ = TemporaryHeapString(folder);
    if (!baseFolder_.isEmpty() && baseFolder_.charAt(baseFolder_.getLength() - 1) != '/')
        baseFolder_.appendChar('/');
}

TemporaryHeapString ErrorIgnoreDatabase::getListPath(std::int32_t listIndex) const
{
    if (!isListIndex(listIndex))
        return TemporaryHeapString();
    TemporaryHeapString path(baseFolder_);
    path.appendText(LIST_FILES[listIndex]);
    return path;
}

const qz::container::Vector<IgnoreEntry>& ErrorIgnoreDatabase::getEntries(std::int32_t listIndex) const
{
    static const qz::container::Vector<IgnoreEntry> none;
    return isListIndex(listIndex) ? lists_[listIndex] : none;
}

bool ErrorIgnoreDatabase::loadList(std::int32_t listIndex)
{
    if (!isListIndex(listIndex))
        return false;
    lists_[listIndex].clear();

    std::size_t length = 0;
    const std::unique_ptr<char[]> buffer = readWholeFile(getListPath(listIndex).getChars(), length);
    if (buffer == nullptr)
        return true;

    // A line counts only once its CR or LF is seen: a last line without one is not read.
    char* lineStart = buffer.get();
    for (char* cursor = buffer.get(); cursor != buffer.get() + length; ++cursor)
    {
        if (*cursor != '\r' && *cursor != '\n')
            continue;
        *cursor = '\0';
        if (lineStart[0] != '\0' && !(lineStart[0] == '-' && lineStart[1] == '-'))
            parseLine(listIndex, lineStart);
        lineStart = cursor + 1;
    }
    return true;
}

void ErrorIgnoreDatabase::parseLine(std::int32_t listIndex, char* line)
{
    // The first comma outside parentheses ends the GUID field: the GUID text has commas of
    // its own between its parentheses.
    char* comma = nullptr;
    bool inParentheses = false;
    for (char* cursor = line; *cursor != '\0'; ++cursor)
    {
        if (*cursor == '(')
            inParentheses = true;
        else if (*cursor == ')')
            inParentheses = false;
        else if (*cursor == ',' && !inParentheses)
        {
            comma = cursor;
            break;
        }
    }
    if (comma == nullptr || comma == line)
        return;
    *comma = '\0';
    char* tagId = comma + 1;
    char* separator = std::strstr(tagId, SEPARATOR);
    if (separator == nullptr)
        return;
    *separator = '\0';
    const char* note = separator + SEPARATOR_LENGTH;

    const GUID guid = std::strcmp(line, "ANY_GUID") == 0 ? anyGUID_ : readGUIDField(line);
    lists_[listIndex].pushBack(IgnoreEntry{guid, qz::string::DynamicString(tagId), qz::string::DynamicString(note)});
}

bool ErrorIgnoreDatabase::writeList(std::int32_t listIndex) const
{
    if (!isListIndex(listIndex))
        return false;
    FilePointer file(std::fopen(getListPath(listIndex).getChars(), "wb"));
    if (file == nullptr)
        return false;

    const std::size_t commentLines = listIndex == LOCAL_IGNORES ? 2 : 3;
    bool written = true;
    for (const IgnoreEntry& entry : lists_[listIndex])
    {
        // The comment block stands before every entry, not once per file.
        for (std::size_t i = 0; i < commentLines; ++i)
            written &= std::fputs(COMMENT_LINES[i], file.get()) >= 0;

        char guidText[64];
        if (anyGUID_ != GUID_NONE && entry.guid == anyGUID_)
            std::snprintf(guidText, sizeof(guidText), "ANY_GUID");
        else
            entry.guid.format(guidText, sizeof(guidText));
        written &= std::fprintf(file.get(), "%s,%s%s%s\r\n", guidText, entry.tagId.getChars(), SEPARATOR,
                                entry.note.getChars()) >= 0;
    }
    return std::fclose(file.release()) == 0 && written;
}

bool ErrorIgnoreDatabase::addEntry(std::int32_t listIndex, const char* tagId, const char* note, const GUID& guid)
{
    if (tagId == nullptr)
        tagId = "";
    if (note == nullptr)
        note = "";
    if (!isListIndex(listIndex) || hasLineBreak(tagId) || hasLineBreak(note) ||
        std::strstr(tagId, SEPARATOR) != nullptr)
        return false;
    lists_[listIndex].pushBack(IgnoreEntry{guid, qz::string::DynamicString(tagId), qz::string::DynamicString(note)});
    writeList(listIndex);
    return true;
}

bool ErrorIgnoreDatabase::removeEntry(std::int32_t listIndex, const char* tagId, const GUID& guid)
{
    if (!isListIndex(listIndex) || tagId == nullptr)
        return false;
    qz::container::Vector<IgnoreEntry>& list = lists_[listIndex];
    for (IgnoreEntry& entry : list)
    {
        if (entry.guid == guid && entry.tagId == tagId)
        {
            list.erase(&entry);
            writeList(listIndex);
            return true;
        }
    }
    return false;
}

void ErrorIgnoreDatabase::clearList(std::int32_t listIndex)
{
    if (isListIndex(listIndex))
        lists_[listIndex].clear();
}

bool ErrorIgnoreDatabase::isIgnored(const GUID& guid, const char* tagId) const
{
    if (tagId == nullptr)
        return false;
    const bool hasAnyGUID = anyGUID_ != GUID_NONE;
    for (const auto& list : lists_)
    {
        for (const IgnoreEntry& entry : list)
        {
            const bool guidMatches = (hasAnyGUID && entry.guid == anyGUID_) || entry.guid == guid;
            if (guidMatches && entry.tagId == tagId)
                return true;
        }
    }
    return false;
}

} // namespace qz::engine::base::errortag::util
