#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {
class IStreamObjectManager;
}

namespace qz::engine::base::eventbase {

/// What an event queue needs of its context's object manager: resolving handles, the
/// context levels of handles and of the manager, the manager streams use, and the log.
/// The names and forms are the object manager's own, so that it can answer them directly.
class IEventQueueObjectManager
{
public:
    virtual ~IEventQueueObjectManager() = default;

    /// The object a handle names while the handle is current; null for the none handle and
    /// for a stale one.
    virtual objectbase::IObject* getObjectByUH(handle::UH handle) const = 0;
    /// The context level (0 global, 1 state, 2 scene) of objects of the handle's kind.
    virtual int getLevelOfUH(handle::UH handle) const = 0;
    /// The manager's own context level.
    virtual int getLevel() const = 0;
    /// The manager through which argument streams turn handles into GUIDs and back.
    virtual streambase::IStreamObjectManager* getStreamObjectManager() = 0;
    /// Where the queue's diagnostics go; null writes them to the standard error stream.
    virtual qz::sys::ILogger* getLogger() const = 0;
};

} // namespace qz::engine::base::eventbase
