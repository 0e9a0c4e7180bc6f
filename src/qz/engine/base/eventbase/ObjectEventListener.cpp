#include "qz/engine/base/eventbase/ObjectEventListener.h"

#include "qz/engine/base/FlagTextParser.h"

namespace qz::engine::base::eventbase {

namespace {

/// In bit order: word i sets bit 1 << i. Listener flag texts have no rules.
constexpr const char* FLAG_WORDS[] = {"LuaListener", "NoNetSync", "NoSave", "NetSyncAlways", "NetSyncUnreliable"};

constexpr FlagTextTables LISTENER_FLAG_TABLES = {FLAG_WORDS, {}, {}};

} // namespace

ObjectEventListener::ObjectEventListener(std::int32_t index, const char* name, const char* flagText)
    : m_index(index), m_name(qz::string::DynamicString::constructStatic(name)), m_flagText(flagText)
{
    parseFlags();
}

ObjectEventListener::~ObjectEventListener() = default;

void ObjectEventListener::parseFlags()
{
    m_flags = parseFlagText(m_flagText);
}

std::uint32_t ObjectEventListener::parseFlagText(const char* flagText)
{
    return qz::engine::base::parseFlagText(flagText, 0u, LISTENER_FLAG_TABLES);
}

} // namespace qz::engine::base::eventbase
