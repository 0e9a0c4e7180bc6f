#pragma once

namespace qz::sys {

/// Removes the calling thread's pending window messages through the pump the window layer
/// installed; does nothing while none is installed. Serialised by its own lock.
void pumpPendingMessages();

/// Installs (or, with null, removes) the window layer's pump.
using PendingMessagesPump = void (*)();
void setPendingMessagesPump(PendingMessagesPump pump);

} // namespace qz::sys
