#pragma once

#include "platform/phys/EngineHooks.h"

#include <cstdint>

struct lua_State;

namespace qz::physics {

class PhysicsActor;

/// The number of collision groups; the last one (31) collides with nothing.
constexpr std::uint32_t COLLISION_GROUP_COUNT = 32;
constexpr std::uint32_t DISABLED_COLLISION_GROUP = 31;

/// Word 1 of a shape's filter words: options that ask the simulation for more on a pair.
namespace PairOptions {
/// Ask to modify the pair's contacts.
constexpr std::uint32_t ModifyContacts = 2;
/// Check the pair against the ignored body pairs.
constexpr std::uint32_t CheckIgnoredPairs = 4;
} // namespace PairOptions

/// The pair flags of a colliding group pair without and with contact reports.
constexpr std::uint16_t PAIR_FLAGS_COLLIDE = 0x401;
constexpr std::uint16_t PAIR_FLAGS_COLLIDE_AND_REPORT = 0x60D;

/// The simulation's pair-flag table: [group of one shape][group of the other], handed to
/// the filter shader as its constant block.
struct PairFlagTable
{
    std::uint16_t flags[COLLISION_GROUP_COUNT][COLLISION_GROUP_COUNT] = {};
};
static_assert(sizeof(PairFlagTable) == 2048);

/// Which collision groups collide (0 or 1) and which collisions are reported (0, 1 or 2;
/// 1 and 2 act the same), each row the group of one shape. All 0 when made.
class CollisionGroupTables
{
public:
    std::int32_t getCollision(std::uint32_t row, std::uint32_t column) const;
    void setCollision(std::uint32_t row, std::uint32_t column, std::int32_t value);
    std::int32_t getContactReport(std::uint32_t row, std::uint32_t column) const;
    void setContactReport(std::uint32_t row, std::uint32_t column, std::int32_t value);

    /// Bit j set when group collides with group j: the query mask of what collides with it.
    std::uint32_t getGroupCollisionMask(std::uint32_t group) const;

    /// The pair flags the simulation uses for these tables.
    void buildPairFlagTable(PairFlagTable& table) const;

    /// Writes row group of the collision (reports false) or report table from the values of
    /// the Lua table at tableIndex, in iteration order. A value out of range or a 33rd value
    /// raises a Lua error; cells written before it stay. Row and column 31 are zeroed before
    /// the call ends, also when it raises, so group 31 never collides or reports.
    void setRowFromLua(lua_State* L, std::uint32_t group, int tableIndex, bool reports);

private:
    using Table = std::int32_t[COLLISION_GROUP_COUNT][COLLISION_GROUP_COUNT];
    static void clearDisabledGroup(Table& table);

    Table m_collisions = {};
    Table m_reports = {};
};

/// The simulation's filter shader over a PairFlagTable constant block: triggers get found
/// and lost touches (or nothing when their groups do not collide), two kinematic shapes are
/// not solved, shapes whose groups masks share no bit are suppressed, and the pair options
/// of either shape ask for contact modification and the ignored-pair check.
std::uint16_t simulationFilterShader(const qz::platform::phys::FilterObject& a,
                                     const qz::platform::phys::FilterObject& b, std::uint16_t& pairFlags,
                                     const void* constantBlock, std::uint32_t constantBlockSize);

/// The groups mask of a shape: four 16-bit words (bit 0 for ordinary bodies).
struct GroupsMask
{
    std::uint16_t bits[4] = {1, 0, 0, 0};
};

/// Puts group and groups mask into the simulation and query filter words of the actor's
/// first 128 shapes, keeping each shape's pair options.
void setActorFilterData(PhysicsActor& actor, std::uint32_t group, const GroupsMask& mask);
/// Sets or clears the ignored-pair check in the simulation filter words of the actor's
/// first 128 shapes.
void setActorPairCallback(PhysicsActor& actor, bool on);

} // namespace qz::physics
