#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct lua_State;

namespace qz::script {

/// Data kept per raw Lua state outside the state itself: the registry slots that a copy of
/// the state carries over (1 = the slot holds a value to copy).
class SharedLuaStateData
{
public:
    /// The process-wide instance, made on first use and deleted at exit.
    static SharedLuaStateData* getInstance();

    /// The registry-slot marks of L; empty when none were given.
    const std::vector<std::uint32_t>& getRegistryMarks(lua_State* L) const;
    /// Replaces the marks of L; an empty list forgets L.
    void setRegistryMarks(lua_State* L, const std::vector<std::uint32_t>& marks);

private:
    std::unordered_map<lua_State*, std::vector<std::uint32_t>> m_registryMarks;
};

} // namespace qz::script
