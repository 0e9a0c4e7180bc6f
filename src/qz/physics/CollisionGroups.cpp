#include "qz/physics/CollisionGroups.h"

#include "platform/phys/Shape.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsShape.h"
#include "qz/script/LuaErrors.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

namespace qz::physics {

namespace phys = qz::platform::phys;

namespace {

/// Filter words are written on at most this many shapes of an actor.
constexpr std::uint32_t MAX_FILTERED_SHAPES = 128;

bool inRange(std::uint32_t row, std::uint32_t column)
{
    return row < COLLISION_GROUP_COUNT && column < COLLISION_GROUP_COUNT;
}

template <typename Change>
void forEachShape(PhysicsActor& actor, Change&& change)
{
    PhysicsShape* shapes[MAX_FILTERED_SHAPES];
    const std::uint32_t count = actor.getShapes(shapes, MAX_FILTERED_SHAPES);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (shapes[i] != nullptr && shapes[i]->getPxShape() != nullptr)
            change(*shapes[i]->getPxShape());
    }
}

} // namespace

std::int32_t CollisionGroupTables::getCollision(std::uint32_t row, std::uint32_t column) const
{
    return inRange(row, column) ? m_collisions[row][column] : 0;
}

void CollisionGroupTables::setCollision(std::uint32_t row, std::uint32_t column, std::int32_t value)
{
    if (inRange(row, column))
        m_collisions[row][column] = value;
}

std::int32_t CollisionGroupTables::getContactReport(std::uint32_t row, std::uint32_t column) const
{
    return inRange(row, column) ? m_reports[row][column] : 0;
}

void CollisionGroupTables::setContactReport(std::uint32_t row, std::uint32_t column, std::int32_t value)
{
    if (inRange(row, column))
        m_reports[row][column] = value;
}

std::uint32_t CollisionGroupTables::getGroupCollisionMask(std::uint32_t group) const
{
    if (group >= COLLISION_GROUP_COUNT)
        return 0;
    std::uint32_t mask = 0;
    for (std::uint32_t j = 0; j < COLLISION_GROUP_COUNT; ++j)
    {
        if (m_collisions[group][j] != 0)
            mask |= 1u << j;
    }
    return mask;
}

void CollisionGroupTables::buildPairFlagTable(PairFlagTable& table) const
{
    for (std::uint32_t i = 0; i < COLLISION_GROUP_COUNT; ++i)
    {
        for (std::uint32_t j = 0; j < COLLISION_GROUP_COUNT; ++j)
        {
            if (m_collisions[i][j] == 0)
                table.flags[i][j] = 0;
            else
                table.flags[i][j] = m_reports[i][j] == 0 ? PAIR_FLAGS_COLLIDE : PAIR_FLAGS_COLLIDE_AND_REPORT;
        }
    }
}

void CollisionGroupTables::clearDisabledGroup(Table& table)
{
    for (std::uint32_t i = 0; i < COLLISION_GROUP_COUNT; ++i)
    {
        table[DISABLED_COLLISION_GROUP][i] = 0;
        table[i][DISABLED_COLLISION_GROUP] = 0;
    }
}

void CollisionGroupTables::setRowFromLua(lua_State* L, std::uint32_t group, int tableIndex, bool reports)
{
    Table& table = reports ? m_reports : m_collisions;
    const char* prefix =
        reports ? "qz::physics::setGroupContactReports - " : "qz::physics::setGroupCollisions - ";
    const double highest = reports ? 2.0 : 1.0;
    const char* message = nullptr;
    std::uint32_t i = 0;
    lua_pushnil(L);
    while (lua_next(L, tableIndex) != 0)
    {
        const double value = lua_type(L, -1) == LUA_TNUMBER ? std::trunc(lua_tonumber(L, -1)) : -1.0;
        lua_pop(L, 1);
        if (!(value >= 0.0 && value <= highest))
        {
            message = reports ? "Expecting number 0, 1 or 2 for group flag" : "Expecting number 0 or 1 for group flag";
            break;
        }
        if (i == COLLISION_GROUP_COUNT)
        {
            message = "Too many group flags defined";
            break;
        }
        if (group < COLLISION_GROUP_COUNT)
            table[group][i] = static_cast<std::int32_t>(value);
        ++i;
    }
    // Before any error too: a table that stopped half way must not let group 31 collide.
    clearDisabledGroup(table);
    if (message != nullptr)
    {
        qz::script::raiseLuaError(L, prefix, message);
    }
}

std::uint16_t simulationFilterShader(const phys::FilterObject& a, const phys::FilterObject& b,
                                     std::uint16_t& pairFlags, const void* constantBlock,
                                     std::uint32_t constantBlockSize)
{
    std::uint16_t flags = 0;
    if (constantBlock != nullptr && constantBlockSize >= sizeof(PairFlagTable) &&
        a.words.w0 < COLLISION_GROUP_COUNT && b.words.w0 < COLLISION_GROUP_COUNT)
    {
        std::memcpy(&flags,
                    static_cast<const std::uint8_t*>(constantBlock) +
                        sizeof(std::uint16_t) * (a.words.w0 * COLLISION_GROUP_COUNT + b.words.w0),
                    sizeof(flags));
    }

    if (((a.attributes | b.attributes) & phys::FilterAttributes::Trigger) != 0)
    {
        if (flags == 0)
            return phys::FilterResult::Suppress;
        pairFlags = phys::PairFlags::TouchFound | phys::PairFlags::TouchLost;
        return phys::FilterResult::Default;
    }
    if ((a.attributes & b.attributes & phys::FilterAttributes::Kinematic) != 0)
        flags &= static_cast<std::uint16_t>(~(phys::PairFlags::Solve | phys::PairFlags::DetectDiscrete));
    if (flags == 0 || ((a.words.w2 & b.words.w2) | (a.words.w3 & b.words.w3)) == 0)
        return phys::FilterResult::Suppress;

    const std::uint32_t options = a.words.w1 | b.words.w1;
    pairFlags = static_cast<std::uint16_t>(flags | (options & PairOptions::ModifyContacts));
    return static_cast<std::uint16_t>(options & PairOptions::CheckIgnoredPairs);
}

void setActorFilterData(PhysicsActor& actor, std::uint32_t group, const GroupsMask& mask)
{
    const std::uint32_t low = mask.bits[0] | (static_cast<std::uint32_t>(mask.bits[1]) << 16);
    const std::uint32_t high = mask.bits[2] | (static_cast<std::uint32_t>(mask.bits[3]) << 16);
    const std::uint32_t queryGroup = group < COLLISION_GROUP_COUNT ? 1u << group : 0;
    forEachShape(actor, [&](phys::Shape& shape) {
        const std::uint32_t options = shape.simulationFilter().w1;
        shape.setSimulationFilter(phys::FilterWords{group, options, low, high});
        shape.setQueryFilter(phys::FilterWords{queryGroup, options, low, high});
    });
}

void setActorPairCallback(PhysicsActor& actor, bool on)
{
    forEachShape(actor, [&](phys::Shape& shape) {
        phys::FilterWords words = shape.simulationFilter();
        words.w1 = on ? (words.w1 | PairOptions::CheckIgnoredPairs) : (words.w1 & ~PairOptions::CheckIgnoredPairs);
        shape.setSimulationFilter(words);
    });
}

} // namespace qz::physics
