#include "qz/engine/instance/ActivationCountEvent.h"

#include "qz/engine/base/eventbase/EventLuaReadBind.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

namespace qz::engine::instance {

namespace {

std::int8_t packData(std::int32_t change, bool correction)
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>((change * 2) | (correction ? 1 : 0)));
}

} // namespace

ActivationCountEvent::ActivationCountEvent(std::int32_t change, bool correction) : m_data(packData(change, correction))
{
}

void ActivationCountEvent::readFromLua(const qz::script::ScriptObject& table)
{
    if (!base::eventbase::EventLuaReadBind::bind(table, "data", "ActivationCountEvent"))
        return;
    lua_State* L = table.getState();
    std::int32_t value = 0;
    if (qz::script::luaToInt(L, -1, value))
        m_data = static_cast<std::int8_t>(value);
    lua_pop(L, 1);
}

void ActivationCountEvent::pushToLua(qz::script::ScriptObject& table) const
{
    lua_State* L = table.getState();
    if (L == nullptr)
        return;
    qz::script::pushValue(L, static_cast<std::int32_t>(m_data));
    qz::script::ScriptObject value;
    value.setFromTop(L);
    table.setField("data", value);
}

void ActivationCountEvent::readFields(base::streambase::ObjectInputStream& stream)
{
    m_data = static_cast<std::int8_t>(stream.read8());
}

void ActivationCountEvent::writeFields(base::streambase::ObjectOutputStream& stream) const
{
    stream.write8(static_cast<std::uint8_t>(m_data));
}

bool ActivationCountEvent::canMergeInto(const base::eventbase::ObjectEvent& queued) const
{
    const auto* other = dynamic_cast<const ActivationCountEvent*>(&queued);
    if (other == nullptr)
        return false;
    const std::int32_t sum = other->getChange() + getChange();
    return sum >= MIN_CHANGE && sum <= MAX_CHANGE;
}

void ActivationCountEvent::mergeInto(base::eventbase::ObjectEvent& queued)
{
    if (!canMergeInto(queued))
        return;
    auto& other = static_cast<ActivationCountEvent&>(queued);
    other.m_data = packData(other.getChange() + getChange(), false);
}

} // namespace qz::engine::instance
