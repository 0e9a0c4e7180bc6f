#pragma once

#include "qz/engine/state/ForwardingLogger.h"

namespace qz::engine::state {

/// The logging front a state hands to its users.
class IStateLogger
{
public:
    virtual ~IStateLogger() = default;
    QZ_LOGGING_FRONT_OPERATIONS
};

/// A state logger that passes every message to an engine logger (not owned).
class AbstractStateLogger : public ForwardingLogger<IStateLogger>
{
public:
    using ForwardingLogger::ForwardingLogger;
};

} // namespace qz::engine::state
