#pragma once

#include "platform/input/PnpQuery.h"

#include <mutex>

namespace qz::platform::input {

/// A plug-and-play list that tests fill; it can be made unreachable.
class ScriptedPnpQuery : public PnpQuery
{
public:
    bool deviceIds(std::vector<std::string>& ids) override;

    void setDeviceIds(std::vector<std::string> ids);
    /// While set, the list cannot be had.
    void setUnreachable(bool unreachable);
    int queries() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> ids_;
    bool unreachable_ = false;
    int queries_ = 0;
};

} // namespace qz::platform::input
