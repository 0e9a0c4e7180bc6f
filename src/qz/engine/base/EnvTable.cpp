#include "qz/engine/base/EnvTable.h"

#include "qz/engine/base/EnvHolder.h"
#include "qz/script/ScriptLog.h"

#include <cstdlib>

namespace qz::engine::base {

namespace {
std::atomic<std::uint32_t> s_nextEnvSlot{0};
}

EnvTable::EnvTable() : slots{}, count(0)
{
    fillUnusedEnvSlots(*this, nullptr);
}

void fillUnusedEnvSlots(EnvTable& table, EnvHolderBase* value)
{
    while (table.count < EnvTable::USED_SLOT_COUNT)
        table.slots[table.count++] = value;
    table.count = EnvTable::USED_SLOT_COUNT;
}

bool appendEnvSlot(EnvTable& table, EnvHolderBase* value)
{
    if (table.count >= EnvTable::SLOT_COUNT)
        return false;
    table.slots[table.count++] = value;
    return true;
}

std::uint32_t detail::takeEnvSlot(std::atomic<std::uint32_t>& counter)
{
    std::uint32_t current = counter.load(std::memory_order_relaxed);
    do
    {
        // Numbers at or above the count could never be read back, and slot 96 lies
        // outside it: a table has no room for another type.
        if (current + 1 >= EnvTable::USED_SLOT_COUNT)
        {
            qz::script::ScriptLog::error("qz::engine::base::nextEnvSlot",
                                         "Too many environment pointer types: no slot left in the table");
            return 0;
        }
    } while (!counter.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
    return current + 1;
}

std::uint32_t detail::takeEnvSlotOrStop(std::atomic<std::uint32_t>& counter)
{
    // A holder type without a slot would make its environment unreachable by type: the
    // program cannot run like that, so it stops at start-up (the error is logged).
    const std::uint32_t slot = takeEnvSlot(counter);
    if (slot == 0)
        std::abort();
    return slot;
}

std::uint32_t nextEnvSlot()
{
    return detail::takeEnvSlotOrStop(s_nextEnvSlot);
}

void registerEnvPointerAtSlot(EnvTable& table, std::uint32_t slot, EnvHolderBase* holder, bool propagate)
{
    if (slot == 0 || slot >= EnvTable::USED_SLOT_COUNT)
        return;
    table.slots[slot] = holder;
    if (!propagate)
        return;
    // Every table reached has the slot filled before its own slots are walked, so the
    // walk ends; tables whose holders all share them only confirm the one slot.
    for (std::uint32_t i = 0; i < table.count; ++i)
    {
        const EnvHolderBase* found = table.slots[i];
        if (found == nullptr || found->getTable() == nullptr)
            continue;
        EnvTable& other = *found->getTable();
        if (hasEnvSlot(other, slot))
            continue;
        registerEnvPointerAtSlot(other, slot, holder, true);
    }
}

bool hasEnvSlot(const EnvTable& table, std::uint32_t slot)
{
    return slot != 0 && slot < table.count && table.slots[slot] != nullptr;
}

} // namespace qz::engine::base
