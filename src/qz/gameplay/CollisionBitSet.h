#pragma once

#include <cstdint>

struct lua_State;

namespace qz::container {
class BitSetTypeManager;
}

namespace qz::gameplay {

/// The named bit-set type of the gameplay collision bits.
constexpr const char* GAMEPLAY_COLLISION_BIT_SET = "GameplayCollision";
/// The bits whose display names the scripts set.
constexpr std::uint32_t NAMED_COLLISION_BITS = 31;

/// Names bits 0 to 30 of "GameplayCollision" in manager from the table at index, whose
/// pairs are name = bit number (a number or numeric text, truncated toward zero); bits the
/// table does not name get empty names, pairs of other kinds or numbers out of range are
/// ignored, and a later pair for the same bit wins. Nothing when the type does not exist.
void renameCollisionBitSet(lua_State* L, int index, qz::container::BitSetTypeManager& manager);

/// "gameplay.Collision.renameCollisionBitSet"(t): the same on the process's bit-set types.
int renameCollisionBitSetForLua(lua_State* L);

/// Puts renameCollisionBitSet into the table gameplay.Collision of L.
void registerCollisionLua(lua_State* L);

} // namespace qz::gameplay
