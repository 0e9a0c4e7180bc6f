#include "qz/engine/base/handle/ObjectTable.h"

namespace qz::engine::base::handle {

std::uint32_t ObjectTable::add(const GUID& guid, objectbase::IObject* object)
{
    const std::uint32_t slot = slots_.allocate(ObjectEntry{guid, object});
    index_[guid] = slot;
    return slot;
}

void ObjectTable::placeAt(const GUID& guid, objectbase::IObject* object, std::uint32_t slot)
{
    // A key left behind by an overwritten occupant would later free the new object's slot.
    if (slots_.isOccupied(slot)) {
        const auto previous = index_.find(slots_.getEntry(slot).guid);
        if (previous != index_.end() && previous->second == slot) {
            index_.erase(previous);
        }
    }
    slots_.placeAt(ObjectEntry{guid, object}, slot);
    index_[guid] = slot;
}

void ObjectTable::removeSlot(std::uint32_t slot)
{
    // A free slot reads as GUID_NONE, which must not reach another slot through the index.
    if (!slots_.isOccupied(slot)) {
        return;
    }
    removeByGUID(slots_.getEntry(slot).guid);
}

void ObjectTable::removeByGUID(const GUID& guid)
{
    const auto found = index_.find(guid);
    if (found == index_.end()) {
        return;
    }
    const std::uint32_t slot = found->second;
    index_.erase(found);
    slots_.free(slot);
}

std::uint32_t ObjectTable::findByGUID(const GUID& guid) const
{
    const auto found = index_.find(guid);
    return found == index_.end() ? NO_SLOT : found->second;
}

bool ObjectTable::rekey(const GUID& oldGUID, const GUID& newGUID)
{
    const auto found = index_.find(oldGUID);
    if (found == index_.end()) {
        return false;
    }
    const std::uint32_t slot = found->second;
    if (newGUID == oldGUID) {
        return true;
    }
    if (index_.find(newGUID) != index_.end()) {
        return false;
    }
    index_.erase(found);
    slots_.setGUID(slot, newGUID);
    index_[newGUID] = slot;
    return true;
}

objectbase::IObject* ObjectTable::getObject(std::uint32_t slot) const
{
    return slots_.getEntry(slot).object;
}

void ObjectTable::releaseStorage()
{
    slots_.releaseStorage();
    index_ = {};
}

} // namespace qz::engine::base::handle
