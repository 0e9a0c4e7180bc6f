#pragma once

#include <cstdint>

namespace qz::engine::base::streambase {
class ObjectInputStream;
}

namespace qz::engine::base::objectbase {

/// The calling context handed to every serialisable object call as its last argument.
/// The event syncer and the network layer give the fields their meaning; the receiving
/// side fills them in, never the bytes of the call. The default is (-1, false, null, 0).
struct FunctionInfo
{
    std::int32_t sender = -1;
    bool flag = false;
    /// The stream that carries the call's arguments.
    streambase::ObjectInputStream* stream = nullptr;
    std::uint32_t value = 0;
};

} // namespace qz::engine::base::objectbase
