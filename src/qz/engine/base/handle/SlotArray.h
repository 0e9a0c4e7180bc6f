#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/ObjectEntry.h"

#include <cstdint>

namespace qz::engine::base::handle {

/// A growable array of object entries whose freed slots are reused oldest first. A slot is
/// free while its entry equals the empty entry {GUID_NONE, null}. Freeing the last slot may
/// shorten the array at once, so it stays as long as the peak number of live objects.
class SlotArray
{
public:
    /// An empty array; the object manager's tables shrink on freeing the last slot and
    /// recycle freed slots.
    SlotArray(bool shrinkOnFreeLast = true, bool keepFreedSlots = false);

    /// Stores the entry in the oldest freed slot, or in a new last slot; returns its index.
    std::uint32_t allocate(const ObjectEntry& entry);
    /// Stores the entry at the index, growing the array with free slots (not queued for
    /// reuse) when the index lies beyond it.
    void placeAt(const ObjectEntry& entry, std::uint32_t index);
    /// Frees an occupied slot; a free slot or an index beyond the array changes nothing.
    void free(std::uint32_t index);
    bool isOccupied(std::uint32_t index) const;

    /// The first occupied slot, or the end (the slot count).
    std::uint32_t begin() const;
    /// The occupied slot after position, or the end.
    std::uint32_t next(std::uint32_t position) const;
    std::uint32_t end() const { return entries_.size(); }

    /// Empties the array and its queue, keeping their storage.
    void clear();
    /// Empties the array and its queue and frees their storage.
    void releaseStorage();

    /// The entry at index; the empty entry for an index beyond the array.
    const ObjectEntry& getEntry(std::uint32_t index) const;
    /// Writes the GUID of an existing slot.
    void setGUID(std::uint32_t index, const GUID& guid);
    const ObjectEntry& getEmptyEntry() const { return emptyEntry_; }
    std::uint32_t getSlotCount() const { return entries_.size(); }
    std::uint32_t getUsedCount() const { return usedCount_; }
    /// The highest occupied index, 0 when none.
    std::uint32_t getHighestUsed() const { return highestUsed_; }
    /// The freed slots still waiting for reuse, oldest first.
    std::uint32_t getQueuedFreeCount() const { return freeSlots_.size() - freeCursor_; }

private:
    void updateHighestUsed();
    void clearFields();

    ObjectEntry emptyEntry_;
    std::uint32_t usedCount_ = 0;
    std::uint32_t highestUsed_ = 0;
    qz::container::Vector<ObjectEntry> entries_;
    qz::container::Vector<std::uint32_t> freeSlots_;
    bool shrinkOnFreeLast_ = true;
    bool keepFreedSlots_ = false;
    std::uint32_t freeCursor_ = 0;
};

} // namespace qz::engine::base::handle
