#include "qz/engine/base/handle/SlotArray.h"

namespace qz::engine::base::handle {

SlotArray::SlotArray(bool shrinkOnFreeLast, bool keepFreedSlots)
    : shrinkOnFreeLast_(shrinkOnFreeLast), keepFreedSlots_(keepFreedSlots)
{
}

std::uint32_t SlotArray::allocate(const ObjectEntry& entry)
{
    ++usedCount_;
    std::uint32_t index;
    if (freeCursor_ == freeSlots_.size()) {
        entries_.pushBack(entry);
        index = entries_.size() - 1;
    } else {
        index = freeSlots_[freeCursor_];
        ++freeCursor_;
        // Dropping the consumed head once it is half the queue keeps reuse amortised
        // constant time without shifting on every allocation.
        if (freeCursor_ >= freeSlots_.size() / 2) {
            freeSlots_.eraseRange(freeSlots_.data(), freeSlots_.data() + freeCursor_);
            freeCursor_ = 0;
        }
        entries_[index] = entry;
    }
    if (index > highestUsed_) {
        highestUsed_ = index;
    }
    return index;
}

void SlotArray::placeAt(const ObjectEntry& entry, std::uint32_t index)
{
    const bool wasOccupied = isOccupied(index);
    if (index >= entries_.size()) {
        entries_.resize(index + 1, emptyEntry_);
    } else {
        for (std::uint32_t i = freeCursor_; i < freeSlots_.size(); ++i) {
            if (freeSlots_[i] == index) {
                freeSlots_[i] = freeSlots_.back();
                freeSlots_.popBack();
                break;
            }
        }
    }
    entries_[index] = entry;
    // Overwriting an occupied slot must not count its object twice.
    if (!wasOccupied) {
        ++usedCount_;
    }
    if (index > highestUsed_) {
        highestUsed_ = index;
    }
}

void SlotArray::free(std::uint32_t index)
{
    if (!isOccupied(index)) {
        return;
    }
    if (shrinkOnFreeLast_ && index == entries_.size() - 1) {
        if (usedCount_ == 1) {
            clear();
            return;
        }
        --usedCount_;
        entries_.popBack();
        updateHighestUsed();
        return;
    }
    --usedCount_;
    if (!keepFreedSlots_) {
        freeSlots_.pushBack(index);
    }
    entries_[index] = emptyEntry_;
    updateHighestUsed();
}

bool SlotArray::isOccupied(std::uint32_t index) const
{
    return index < entries_.size() && !(entries_[index] == emptyEntry_);
}

std::uint32_t SlotArray::begin() const
{
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (isOccupied(i)) {
            return i;
        }
    }
    return end();
}

std::uint32_t SlotArray::next(std::uint32_t position) const
{
    if (position >= entries_.size()) {
        return end();
    }
    for (std::uint32_t i = position + 1; i < entries_.size(); ++i) {
        if (isOccupied(i)) {
            return i;
        }
    }
    return end();
}

void SlotArray::clear()
{
    entries_.clear();
    freeSlots_.clear();
    clearFields();
}

void SlotArray::releaseStorage()
{
    entries_.clearAndFree();
    freeSlots_.clearAndFree();
    clearFields();
}

const ObjectEntry& SlotArray::getEntry(std::uint32_t index) const
{
    return index < entries_.size() ? entries_[index] : emptyEntry_;
}

void SlotArray::setGUID(std::uint32_t index, const GUID& guid)
{
    if (index < entries_.size()) {
        entries_[index].guid = guid;
    }
}

void SlotArray::updateHighestUsed()
{
    highestUsed_ = 0;
    for (std::uint32_t i = entries_.size(); i > 0; --i) {
        if (isOccupied(i - 1)) {
            highestUsed_ = i - 1;
            return;
        }
    }
}

void SlotArray::clearFields()
{
    freeCursor_ = 0;
    usedCount_ = 0;
    highestUsed_ = 0;
}

} // namespace qz::engine::base::handle
