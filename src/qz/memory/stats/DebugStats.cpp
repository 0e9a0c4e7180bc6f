#include "qz/memory/stats/DebugStats.h"

#include <algorithm>

namespace qz::memory::stats {

DebugStats& DebugStats::getInstance()
{
    static DebugStats* instance = new DebugStats;
    return *instance;
}

void DebugStats::add(const char* scope, Value value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string scopeName = scope != nullptr ? scope : "";
    auto found = std::find_if(m_scopes.begin(), m_scopes.end(),
                              [&](const Scope& existing) { return existing.name == scopeName; });
    if (found == m_scopes.end())
        found = m_scopes.insert(m_scopes.end(), Scope{scopeName, {}});
    found->values.push_back(std::move(value));
}

void DebugStats::addValue(const char* scope, const char* name, const std::int32_t* value)
{
    if (value != nullptr)
        add(scope, Value{name != nullptr ? name : "", integerKind, value, 1});
}

void DebugStats::addArray(const char* scope, const char* name, const std::int32_t* values, std::int32_t count)
{
    if (values != nullptr && count >= 0)
        add(scope, Value{name != nullptr ? name : "", arrayKind, values, count});
}

void DebugStats::removeScope(const char* scope)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string scopeName = scope != nullptr ? scope : "";
    std::erase_if(m_scopes, [&](const Scope& existing) { return existing.name == scopeName; });
}

std::vector<DebugStats::Scope> DebugStats::getScopes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_scopes;
}

} // namespace qz::memory::stats
