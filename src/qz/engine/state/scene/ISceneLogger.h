#pragma once

#include "qz/engine/state/ForwardingLogger.h"

namespace qz::engine::state::scene {

/// The logging front a scene hands to its parts.
class ISceneLogger
{
public:
    virtual ~ISceneLogger() = default;
    QZ_LOGGING_FRONT_OPERATIONS
};

/// A scene logger that passes every message to an engine logger (not owned).
class AbstractSceneLogger : public qz::engine::state::ForwardingLogger<ISceneLogger>
{
public:
    using ForwardingLogger::ForwardingLogger;
};

} // namespace qz::engine::state::scene
