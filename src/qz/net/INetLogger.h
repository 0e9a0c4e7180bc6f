#pragma once

#include "qz/sys/ILogger.h"

namespace qz::net {

/// The logger the networking layer and the application's objects are handed. It adds no
/// operation of its own to the engine's logging interface.
class INetLogger : public qz::sys::ILogger
{
};

} // namespace qz::net
