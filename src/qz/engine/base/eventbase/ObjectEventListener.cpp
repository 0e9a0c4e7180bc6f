#include "qz/engine/base/eventbase/ObjectEventListener.h"

#include <cstring>

namespace qz::engine::base::eventbase {

namespace {

/// In bit order: word i sets bit 1 << i.
constexpr const char* FLAG_WORDS[] = {"LuaListener", "NoNetSync", "NoSave", "NetSyncAlways", "NetSyncUnreliable"};

std::uint32_t flagOfWord(const char* word, std::size_t length)
{
    for (std::uint32_t i = 0; i < sizeof(FLAG_WORDS) / sizeof(FLAG_WORDS[0]); ++i)
    {
        if (std::strlen(FLAG_WORDS[i]) == length && std::memcmp(FLAG_WORDS[i], word, length) == 0)
            return 1u << i;
    }
    return 0;
}

} // namespace

ObjectEventListener::ObjectEventListener(std::int32_t index, const char* name, const char* flagText)
    : m_index(index), m_name(qz::string::DynamicString::constructStatic(name)), m_flagText(flagText)
{
    parseFlags();
}

ObjectEventListener::~ObjectEventListener() = default;

void ObjectEventListener::parseFlags()
{
    m_flags = parseFlagText(m_flagText);
}

std::uint32_t ObjectEventListener::parseFlagText(const char* flagText)
{
    std::uint32_t flags = 0;
    if (flagText == nullptr)
        return flags;
    const char* word = flagText;
    for (;;)
    {
        const char* end = std::strchr(word, '|');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - word) : std::strlen(word);
        if (length != 0)
            flags |= flagOfWord(word, length);
        if (end == nullptr)
            return flags;
        word = end + 1;
    }
}

} // namespace qz::engine::base::eventbase
