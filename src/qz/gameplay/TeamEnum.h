#pragma once

#include "qz/container/BitSet.h"

namespace qz::container {
class BitSetType;
}

namespace qz::gameplay {

/// A team mask: the sides a component belongs to or acts upon, a bit set of the shared
/// description "Team" with the bits "Player" (0), "Enemy" (1) and "Neutral" (2).
class TeamEnum : public qz::container::BitSet
{
public:
    static constexpr std::uint32_t PLAYER_BIT = 0;
    static constexpr std::uint32_t ENEMY_BIT = 1;
    static constexpr std::uint32_t NEUTRAL_BIT = 2;

    /// Every bit clear.
    TeamEnum();

    /// The shared description, made on first use and kept for the process; null only when
    /// the bit-set types were frozen before it could be made.
    static const qz::container::BitSetType* getTeamType();
};

} // namespace qz::gameplay
