#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/SlotArray.h"

#include <cstdint>
#include <unordered_map>

namespace qz::engine::base::handle {

/// The objects of one kind in one object manager: a slot array and an index from GUID to
/// slot. Every occupied slot's GUID maps to that slot, and a GUID maps to at most one slot.
/// The table owns its storage, not the objects.
class ObjectTable
{
public:
    /// What findByGUID answers for a GUID that is not a key (no slot is this high).
    static constexpr std::uint32_t NO_SLOT = 0xFFFFFFFFu;

    /// Stores the entry in a slot of the array and indexes its GUID; returns the slot.
    std::uint32_t add(const GUID& guid, objectbase::IObject* object);
    /// Stores the entry in the given slot and indexes its GUID. An occupant of that slot
    /// loses its index key.
    void placeAt(const GUID& guid, objectbase::IObject* object, std::uint32_t slot);
    /// Frees the slot of the GUID held in that slot; nothing for a free slot or when that
    /// GUID is not a key.
    void removeSlot(std::uint32_t slot);
    /// Frees the slot of a GUID; nothing when it is not a key.
    void removeByGUID(const GUID& guid);
    /// The slot of a GUID, or NO_SLOT.
    std::uint32_t findByGUID(const GUID& guid) const;
    /// Moves a slot from one GUID to another, writing the new GUID into the entry. False,
    /// changing nothing, when the old GUID is not a key or the new one already names
    /// another slot.
    bool rekey(const GUID& oldGUID, const GUID& newGUID);
    /// The object in a slot; null for a free slot or one beyond the table.
    objectbase::IObject* getObject(std::uint32_t slot) const;

    const SlotArray& getSlots() const { return slots_; }
    std::uint32_t getIndexSize() const { return static_cast<std::uint32_t>(index_.size()); }

    /// Empties the table and frees its storage.
    void releaseStorage();

private:
    SlotArray slots_;
    std::unordered_map<GUID, std::uint32_t, GUIDHash> index_;
};

} // namespace qz::engine::base::handle
