#include "qz/string/MultiStringArena.h"

#include "qz/string/StringArena.h"

#include <cstring>

namespace qz::string {

MultiStringArena::MultiStringArena(std::size_t chunkSize, bool reuseEnabled)
    : m_chunkSize(chunkSize), m_reuseEnabled(reuseEnabled)
{
    m_arenas.push_back(std::make_unique<StringArena>(m_chunkSize, m_reuseEnabled));
}

MultiStringArena::~MultiStringArena() = default;

const char* MultiStringArena::allocate(const char* text)
{
    for (auto it = m_arenas.rbegin(); it != m_arenas.rend(); ++it)
    {
        if (const char* result = (*it)->allocate(text))
            return result;
    }
    // A fresh arena holds the empty text and its zero byte is the last one it hands out,
    // so a text of chunkSize - 2 characters or more fits in none: adding arenas for it
    // would only grow the chain without end.
    if (std::strlen(text) + 2 >= m_chunkSize)
        return nullptr;
    m_arenas.push_back(std::make_unique<StringArena>(m_chunkSize, m_reuseEnabled));
    return m_arenas.back()->allocate(text);
}

StringArena* MultiStringArena::findArena(const void* pointer) const
{
    for (const auto& arena : m_arenas)
    {
        if (arena->contains(pointer))
            return arena.get();
    }
    return nullptr;
}

void MultiStringArena::free(const char* text)
{
    if (!m_reuseEnabled)
        return;
    if (StringArena* arena = findArena(text))
        arena->free(text);
}

bool MultiStringArena::contains(const void* pointer) const
{
    return findArena(pointer) != nullptr;
}

void MultiStringArena::reset()
{
    m_arenas.clear();
    m_arenas.push_back(std::make_unique<StringArena>(m_chunkSize, m_reuseEnabled));
}

} // namespace qz::string
