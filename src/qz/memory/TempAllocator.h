#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qz::memory {

/// Serves short-lived buffers (whole-file reads) from one preallocated block in a few
/// slots, first fit, so that loading does not churn the heap. A request that finds no
/// free slot or no room answers null and the caller falls back to the heap.
///
/// Not locked itself: the shared instance is only touched under getLock().
class TempAllocator
{
public:
    /// Size of the shared instance's block.
    static constexpr std::size_t sharedBlockSize = 0x4000000;
    static constexpr int slotCount = 12;

    explicit TempAllocator(std::size_t blockSize);
    ~TempAllocator();
    TempAllocator(const TempAllocator&) = delete;
    TempAllocator& operator=(const TempAllocator&) = delete;

    /// size rounded up to a multiple of 4, placed at the first free slot with room up to
    /// the next used slot; null when none fits. A zero size is never served (such a block
    /// would start where the next one does, and freeing it would free that one).
    void* allocate(std::size_t size);
    /// Frees the slot that starts at pointer; a pointer outside the block is ignored.
    void free(void* pointer);
    /// Whether pointer lies inside the block.
    bool owns(const void* pointer) const;
    /// Slots in use.
    int getUsedSlotCount() const;

    /// The process-wide instance, made on first use and never destroyed. Call it only
    /// while holding getLock().
    static TempAllocator& getShared();
    /// The lock that guards the shared instance.
    static std::mutex& getLock();

private:
    struct Slot
    {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    /// Moves every free slot to the end of the slot before it.
    void compactFreeSlots();

    std::unique_ptr<std::uint8_t[]> m_block;
    std::size_t m_blockSize;
    Slot m_slots[slotCount];
};

} // namespace qz::memory
