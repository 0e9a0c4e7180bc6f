#include "qz/engine/base/handle/UHTables.h"

namespace qz::engine::base::handle {

namespace {

const qz::container::Vector<std::uint32_t> emptyTable;

} // namespace

UHTables::UHTables(UHTables* parent, const LevelOfKindTable& levelOfKind,
                   qz::sys::ILogger* logger)
    : parent_(parent), levelOfKind_(&levelOfKind), logger_(logger)
{
    if (parent_ == nullptr) {
        level_ = 0;
        return;
    }
    level_ = parent_->level_ == 0 ? 1 : 2;
    parent_->children_.pushBack(this);
    for (std::uint32_t t = 0; t < TABLE_COUNT; ++t) {
        tables_[t] = parent_->tables_[t];
    }
}

UHTables::~UHTables()
{
    if (attached_) {
        detach();
    } else if (parent_ != nullptr) {
        // Unattached sets are listed with their parent too: a set always leaves its
        // parent's list, or the parent's destructor would write into freed memory.
        parent_->children_.remove(this);
    }
    // A child outliving this set must not reach back into it when it detaches later.
    for (UHTables* child : children_) {
        child->parent_ = nullptr;
    }
    parent_ = nullptr;
    levelOfKind_ = nullptr;
    logger_ = nullptr;
}

void UHTables::detach()
{
    attached_ = false;
    for (auto& table : tables_) {
        table.clearAndFree();
    }
    if (parent_ != nullptr) {
        parent_->children_.remove(this);
    }
    parent_ = nullptr;
}

bool UHTables::isValid(UH handle) const
{
    const std::uint32_t value = handle.getValue();
    // A value carrying the dead mark is a released table entry, never a handle; without
    // this test a copied-out entry would match its own slot.
    if (handle == UH_NONE || (value & UH::DEAD_MARK) != 0) {
        return false;
    }
    const auto& table = tables_[getKind(handle)];
    const std::uint32_t slot = getSlot(handle);
    return slot < table.size() && table[slot] == value;
}

bool UHTables::isUHValidInContext(UH handle) const
{
    return isValid(handle) && getLevelOfUH(handle) <= level_;
}

int UHTables::getLevelOfUH(UH handle) const
{
    return (*levelOfKind_)[getKind(handle)];
}

UH UHTables::allocate(std::uint32_t table, std::uint32_t slot)
{
    if (table >= TABLE_COUNT || slot > UH::MAX_SLOT) {
        return UH_NONE;
    }
    auto& slots = tables_[table];
    const std::uint32_t oldGeneration =
        slot < slots.size() ? (slots[slot] & UH::GENERATION_MASK) >> UH::GENERATION_SHIFT : 0;
    // Masking the incremented generation wraps it from 1023 to 0.
    const std::uint32_t value = (table << UH::KIND_SHIFT) |
                                (((oldGeneration + 1) << UH::GENERATION_SHIFT) & UH::GENERATION_MASK) |
                                slot;
    if (slot == slots.size()) {
        slots.pushBack(value);
    } else {
        if (slot > slots.size()) {
            slots.resize(slot + 1, 0);
        }
        slots[slot] = value;
    }
    return UH(value);
}

bool UHTables::setSlot(UH handle)
{
    auto& slots = tables_[getKind(handle)];
    const std::uint32_t slot = getSlot(handle);
    if (slot >= slots.size()) {
        return false;
    }
    slots[slot] = handle.getValue();
    return true;
}

bool UHTables::placeHandle(UH handle)
{
    if (handle == UH_NONE || (handle.getValue() & UH::DEAD_MARK) != 0) {
        return false;
    }
    auto& slots = tables_[getKind(handle)];
    const std::uint32_t slot = getSlot(handle);
    if (slot >= slots.size()) {
        slots.resize(slot + 1, 0);
    }
    slots[slot] = handle.getValue();
    return true;
}

void UHTables::release(UH handle)
{
    if (!isValid(handle)) {
        return;
    }
    tables_[getKind(handle)][getSlot(handle)] |= UH::DEAD_MARK;
}

void UHTables::reserve(std::uint32_t table, std::uint32_t n)
{
    if (table < TABLE_COUNT) {
        tables_[table].reserve(n);
    }
}

const qz::container::Vector<std::uint32_t>& UHTables::getTable(std::uint32_t table) const
{
    return table < TABLE_COUNT ? tables_[table] : emptyTable;
}

} // namespace qz::engine::base::handle
