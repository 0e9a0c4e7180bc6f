#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace qz::string {

class StringArena;

/// A chain of fixed-size string arenas: when no arena has room for a text, a new one of
/// the same size is added. Texts never move. Not thread-safe.
class MultiStringArena
{
public:
    /// Starts with one arena of chunkSize bytes.
    MultiStringArena(std::size_t chunkSize, bool reuseEnabled);
    ~MultiStringArena();

    MultiStringArena(const MultiStringArena&) = delete;
    MultiStringArena& operator=(const MultiStringArena&) = delete;

    /// A copy of text in the newest arena that has room, or in a new arena; null when
    /// the text is too long for an arena of chunkSize.
    const char* allocate(const char* text);
    /// Gives the text's room back to the arena holding it (only when reuse is enabled).
    void free(const char* text);
    /// Whether some arena's buffer holds pointer.
    bool contains(const void* pointer) const;
    /// Destroys every arena and starts again with one.
    void reset();

    std::size_t getArenaCount() const { return m_arenas.size(); }
    const StringArena& getArena(std::size_t index) const { return *m_arenas[index]; }
    std::size_t getChunkSize() const { return m_chunkSize; }

private:
    StringArena* findArena(const void* pointer) const;

    std::vector<std::unique_ptr<StringArena>> m_arenas;
    std::size_t m_chunkSize;
    bool m_reuseEnabled;
};

} // namespace qz::string
