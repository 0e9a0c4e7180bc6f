#pragma once

#include <atomic>
#include <cstdint>

namespace qz::engine::base {

class EnvHolderBase;

/// The holders of one environment, indexed by the slot number of their holder type, so
/// that code holding any one of them reaches every other in one indexed read. All holders
/// built for one top holder share its table.
struct EnvTable
{
    static constexpr std::uint32_t SLOT_COUNT = 97;
    /// The count of every table in use; slot numbers stay below it, and slot 0 is never
    /// given to a type.
    static constexpr std::uint16_t USED_SLOT_COUNT = 96;

    /// Every slot null and the count at USED_SLOT_COUNT.
    EnvTable();

    EnvHolderBase* slots[SLOT_COUNT];
    /// Slots filled so far; a slot at or above it does not count as filled.
    std::uint16_t count;
};

/// Stores value in every slot from the count up to USED_SLOT_COUNT; the count is then
/// USED_SLOT_COUNT.
void fillUnusedEnvSlots(EnvTable& table, EnvHolderBase* value);
/// Stores value at the count and adds one; false when the table is full.
bool appendEnvSlot(EnvTable& table, EnvHolderBase* value);

/// The next slot number of the process (1, 2, 3, ...). When every slot inside a table's
/// count is taken, logs an error and stops the program: a table has no room for the type.
std::uint32_t nextEnvSlot();

namespace detail {
/// The next number of a given counter; when none is left, logs an error and gives 0,
/// which no table ever fills.
std::uint32_t takeEnvSlot(std::atomic<std::uint32_t>& counter);
/// takeEnvSlot, stopping the program when no number is left.
std::uint32_t takeEnvSlotOrStop(std::atomic<std::uint32_t>& counter);
} // namespace detail

/// The slot number of holder type T, taken on the first call and kept for the run.
template <typename T>
std::uint32_t getEnvSlot()
{
    static const std::uint32_t slot = nextEnvSlot();
    return slot;
}

/// Stores holder at slot in table (slot 0 is refused). With propagate, also stores it in
/// the table of every holder in table whose own table does not have that slot filled yet,
/// and so on from there.
void registerEnvPointerAtSlot(EnvTable& table, std::uint32_t slot, EnvHolderBase* holder, bool propagate);

template <typename T>
void registerEnvPointer(EnvTable& table, EnvHolderBase* holder, bool propagate)
{
    registerEnvPointerAtSlot(table, getEnvSlot<T>(), holder, propagate);
}

/// Whether slot lies inside the table's count and is filled.
bool hasEnvSlot(const EnvTable& table, std::uint32_t slot);

template <typename T>
bool hasEnvPointer(const EnvTable& table)
{
    return hasEnvSlot(table, getEnvSlot<T>());
}

/// The holder of type T in the environment of table, unchecked: null when T is not
/// installed there. Code that may run where T is missing tests hasEnvPointer first.
template <typename T>
T* getEnvPointer(const EnvTable& table)
{
    return static_cast<T*>(table.slots[getEnvSlot<T>()]);
}

} // namespace qz::engine::base
