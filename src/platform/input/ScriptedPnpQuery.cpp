#include "platform/input/ScriptedPnpQuery.h"

namespace qz::platform::input {

std::unique_ptr<PnpQuery> createScriptedPnpQuery()
{
    return std::make_unique<ScriptedPnpQuery>();
}

bool ScriptedPnpQuery::deviceIds(std::vector<std::string>& ids)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++queries_;
    if (unreachable_) {
        return false;
    }
    ids = ids_;
    return true;
}

void ScriptedPnpQuery::setDeviceIds(std::vector<std::string> ids)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ids_ = std::move(ids);
}

void ScriptedPnpQuery::setUnreachable(bool unreachable)
{
    std::lock_guard<std::mutex> lock(mutex_);
    unreachable_ = unreachable;
}

int ScriptedPnpQuery::queries() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queries_;
}

} // namespace qz::platform::input
