#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qz::string {

/// Told by a growable StringArena when its buffer moves, so that holders of texts
/// inside it can rebase their pointers.
class IStringArenaRelocationListener
{
public:
    virtual ~IStringArenaRelocationListener() = default;

    /// The buffer is about to be freed; every text now lives at the same offset in the
    /// new buffer, whose bytes are already copied.
    virtual void onRelocate(const char* oldBuffer, const char* newBuffer) = 0;
    /// The move is complete: the old buffer is gone and the arena reports its new capacity.
    virtual void onRelocated() = 0;
};

/// Zero-terminated texts stored back to back in one buffer. Offset 0 always holds the
/// empty text. Freed texts are kept in lists by length so that their room is reused by
/// the next text of exactly that length. Not thread-safe.
class StringArena
{
public:
    /// Lists 0 to 127 hold freed texts of exactly that length; the rest are size classes.
    static constexpr int EXACT_LENGTH_LISTS = 128;
    static constexpr int FREE_LIST_COUNT = 132;
    /// A list holds at most this many freed texts; further frees are not listed.
    static constexpr std::size_t MAX_FREE_LIST_ENTRIES = 2048;

    /// A buffer of capacity + 1 zero bytes. reuseEnabled keeps freed texts for reuse.
    explicit StringArena(std::size_t capacity, bool reuseEnabled = true);
    ~StringArena();

    StringArena(const StringArena&) = delete;
    StringArena& operator=(const StringArena&) = delete;

    /// A copy of text inside the arena, or null when it does not fit. The arena grows
    /// (moving every text) only when a relocation listener is set.
    const char* allocate(const char* text);
    /// Gives a text's room back and zeroes its bytes. The empty text and pointers
    /// outside the buffer are left alone.
    void free(const char* text);
    /// Zeroes the used bytes and forgets every text and every freed slot.
    void reset();

    /// Setting a listener allows the arena to grow; null makes it fixed again.
    void setRelocationListener(IStringArenaRelocationListener* listener) { m_relocationListener = listener; }

    /// Whether pointer lies inside the buffer (its final zero byte included).
    bool contains(const void* pointer) const;

    const char* getData() const { return m_data; }
    std::size_t getUsed() const { return m_used; }
    std::size_t getCapacity() const { return m_capacity; }
    bool isReuseEnabled() const { return m_reuseEnabled; }
    /// Number of freed texts waiting in list index (0 to 131).
    std::size_t getFreeListSize(int index) const { return m_freeLists[index].size(); }

    /// The free list a freed text of this length goes to, or -1 when it is too long to list.
    static int freeListIndexFor(std::size_t length);

private:
    struct FreeSlot
    {
        std::uint32_t length;
        std::uint32_t offset;
    };

    bool takeFreeSlot(std::size_t length, std::uint32_t& offset);
    bool grow();

    IStringArenaRelocationListener* m_relocationListener = nullptr;
    char* m_data = nullptr;
    std::size_t m_used = 1;
    std::size_t m_capacity = 0;
    char* m_end = nullptr;
    bool m_reuseEnabled = true;
    std::vector<FreeSlot> m_freeLists[FREE_LIST_COUNT];
};

} // namespace qz::string
