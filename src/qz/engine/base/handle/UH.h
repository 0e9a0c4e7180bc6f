#pragma once

#include <compare>
#include <cstdint>

namespace qz::engine::base::handle {

/// The unified handle of an object for the length of a run: the slot index in bits 0-18, a
/// 10-bit generation in bits 19-28 and the kind (the number of its table) in bits 29-30.
/// Bit 31 is never set in a handle that is handed out; it marks a released entry inside a
/// handle table. The value 0 (`UH_NONE`) names no object.
class UH
{
public:
    static constexpr std::uint32_t SLOT_MASK = 0x0007FFFFu;
    static constexpr std::uint32_t MAX_SLOT = SLOT_MASK;
    static constexpr int GENERATION_SHIFT = 19;
    static constexpr std::uint32_t GENERATION_MASK = 0x1FF80000u;
    static constexpr int KIND_SHIFT = 29;
    static constexpr std::uint32_t KIND_MASK = 0x60000000u;
    /// Set in a table entry whose handle has been released.
    static constexpr std::uint32_t DEAD_MARK = 0x80000000u;

    constexpr UH() noexcept = default;
    constexpr explicit UH(std::uint32_t value) noexcept : value_(value) {}

    constexpr std::uint32_t getValue() const noexcept { return value_; }

    friend constexpr bool operator==(const UH&, const UH&) noexcept = default;
    friend constexpr auto operator<=>(const UH&, const UH&) noexcept = default;

private:
    std::uint32_t value_ = 0;
};

inline constexpr UH UH_NONE{};

/// The table number, bits 29-30.
constexpr std::uint32_t getKind(UH uh) noexcept
{
    return (uh.getValue() & UH::KIND_MASK) >> UH::KIND_SHIFT;
}

/// The slot index, bits 0-18.
constexpr std::uint32_t getSlot(UH uh) noexcept
{
    return uh.getValue() & UH::SLOT_MASK;
}

/// The generation, bits 19-28.
constexpr std::uint32_t getGeneration(UH uh) noexcept
{
    return (uh.getValue() & UH::GENERATION_MASK) >> UH::GENERATION_SHIFT;
}

/// Kind 1: modules, resources and the other application-level objects.
constexpr bool isApplicationUH(UH uh) noexcept
{
    return getKind(uh) == 1;
}

/// Kind 2: types, managers, module scenes, widgets and the other state-level objects.
constexpr bool isStateUH(UH uh) noexcept
{
    return getKind(uh) == 2;
}

} // namespace qz::engine::base::handle
