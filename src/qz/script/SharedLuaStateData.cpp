#include "qz/script/SharedLuaStateData.h"

#include "qz/lang/SingletonsHolder.h"

namespace qz::script {

SharedLuaStateData* SharedLuaStateData::getInstance()
{
    static SharedLuaStateData* instance = nullptr;
    return qz::lang::getSingleton(instance);
}

const std::vector<std::uint32_t>& SharedLuaStateData::getRegistryMarks(lua_State* L) const
{
    static const std::vector<std::uint32_t> none;
    const auto found = m_registryMarks.find(L);
    return found != m_registryMarks.end() ? found->second : none;
}

void SharedLuaStateData::setRegistryMarks(lua_State* L, const std::vector<std::uint32_t>& marks)
{
    if (marks.empty())
        m_registryMarks.erase(L);
    else
        m_registryMarks[L] = marks;
}

} // namespace qz::script
