#include "qz/engine/base/SecureExpressionList.h"

#include "qz/engine/base/WholeFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace qz::engine::base {

namespace {

using qz::string::TemporaryHeapString;

/// The built-in list: empty, only its end marker.
const char* const builtInSecureExpressions[] = {SecureExpressionList::END_MARKER};
/// A switch that makes the built-in list count as filled; nothing sets it.
const bool builtInListForced = false;

const char HEADER_FORMAT[] = "// Automatically generated list, do not hand edit!\r\n\r\n"
                             "// <QZ_BEGIN_SECURE_LUA_EXPRESSIONS_LIST>\r\n\r\n"
                             "#define QZ_LUA_EXPRESSION_STRING_CHECKSUM ((uint32_t)(0x%x))\r\n"
                             "#define QZ_LUA_EXPRESSION_STRING_COUNT %d\r\n"
                             "static const char *secureLuaExpressionStrings[QZ_LUA_EXPRESSION_STRING_COUNT + 1] =\r\n"
                             "{\r\n";
const char FOOTER[] = "\"_end_of_list_\"\r\n};\r\n\r\n// <QZ_END_SECURE_LUA_EXPRESSIONS_LIST>\r\n";
const char LIST_START[] = "{\r\n";
/// Ends every expression line.
const char ENTRY_END[] = "\",\r\n";
const std::size_t ENTRY_END_LENGTH = 4;
/// A double quote and the end marker.
const char QUOTED_END_MARKER[] = "\"_end_of_list_";
const std::size_t QUOTED_END_MARKER_LENGTH = 14;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

bool isWritable(const TemporaryHeapString& text)
{
    return std::strpbrk(text.getChars(), "\"\n") == nullptr;
}

} // namespace

SecureExpressionList::SecureExpressionList()
{
    entries_.pushBack(TemporaryHeapString(END_MARKER));
}

void SecureExpressionList::setBaseFolder(const char* folder)
{
    baseFolder_ = TemporaryHeapString(folder);
    if (!baseFolder_.isEmpty() && baseFolder_.charAt(baseFolder_.getLength() - 1) != '/')
        baseFolder_.appendChar('/');
}

TemporaryHeapString SecureExpressionList::getFilePath() const
{
    TemporaryHeapString path(baseFolder_);
    path.appendText(FILE_PATH);
    return path;
}

void SecureExpressionList::setExpressions(const char* const* texts, std::uint32_t count)
{
    entries_.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        entries_.pushBack(TemporaryHeapString(texts[i]));
    entries_.pushBack(TemporaryHeapString(END_MARKER));
}

const char* SecureExpressionList::getEntry(std::uint32_t index) const
{
    return index < entries_.size() ? entries_[index].getChars() : nullptr;
}

void SecureExpressionList::setEmptyText()
{
    const char* empty = "";
    setExpressions(&empty, 1);
}

bool SecureExpressionList::loadSecureLuaStrings()
{
    std::size_t length = 0;
    const std::unique_ptr<char[]> content = readWholeFile(getFilePath().getChars(), length);
    const char* start = content != nullptr ? std::strstr(content.get(), LIST_START) : nullptr;
    if (start == nullptr)
    {
        setEmptyText();
        return false;
    }

    entries_.clear();
    const char* piece = start + std::strlen(LIST_START);
    for (;;)
    {
        const char* end = std::strstr(piece, ENTRY_END);
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - piece) : std::strlen(piece);
        const bool isMarker = length >= QUOTED_END_MARKER_LENGTH &&
                              std::strncmp(piece, QUOTED_END_MARKER, QUOTED_END_MARKER_LENGTH) == 0;
        if (length > 0 && piece[0] == '"' && !isMarker)
            entries_.pushBack(TemporaryHeapString(piece + 1, static_cast<std::uint32_t>(length - 1)));
        if (end == nullptr)
            break;
        piece = end + ENTRY_END_LENGTH;
    }
    entries_.pushBack(TemporaryHeapString(END_MARKER));
    return true;
}

bool SecureExpressionList::saveSecureLuaStrings() const
{
    FilePointer file(std::fopen(getFilePath().getChars(), "wb"));
    if (file == nullptr)
        return false;

    // The header counts the expressions actually written, so that the count matches the
    // array the file declares.
    int written = 0;
    for (std::uint32_t i = 0; i < getCount(); ++i)
        if (isWritable(entries_[i]))
            ++written;

    bool ok = std::fprintf(file.get(), HEADER_FORMAT, 0u, written) >= 0;
    for (std::uint32_t i = 0; i < getCount(); ++i)
        if (isWritable(entries_[i]))
            ok &= std::fprintf(file.get(), "\"%s\",\r\n", entries_[i].getChars()) >= 0;
    ok &= std::fputs(FOOTER, file.get()) >= 0;
    return std::fclose(file.release()) == 0 && ok;
}

bool SecureExpressionList::isBuiltInSecureListEmpty()
{
    return std::strncmp(builtInSecureExpressions[0], "_end_of_list", 12) == 0 && !builtInListForced;
}

std::uint32_t SecureExpressionList::getBuiltInSecureListChecksum()
{
    return 0;
}

} // namespace qz::engine::base
