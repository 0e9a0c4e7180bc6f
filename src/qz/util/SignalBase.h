#pragma once

#include "qz/container/TinyVector.h"
#include "qz/lang/SharedPointer.h"

#include <cstdint>

namespace qz::util {

class BindImplBase;

/// The list of connections behind every signal. Binds are kept newest first in a flat
/// array that emit walks by index; instead of copying the list for each emit, the
/// positions of the emits in progress are adjusted whenever a bind is added or removed, so
/// callables may connect, disconnect (themselves included) or destroy the signal while it
/// is being emitted. Not thread-safe.
class SignalBase
{
public:
    /// The position an emit in progress reads once its signal was destroyed under it.
    static constexpr std::uint32_t abortedPosition = 0xFFFFFFu;

    SignalBase() noexcept = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    /// Aborts every emit in progress, disconnects every bind (their handles stay valid and
    /// inert) and frees the lists.
    virtual ~SignalBase();

    /// Connects bind at the front of the list. Emits already in progress do not call it.
    void addBind(BindImplBase* bind);

    /// Disconnects bind; false, changing nothing, when it is not connected to this signal.
    bool removeBind(BindImplBase* bind);

    /// Disconnects every bind.
    void removeAllBinds();

    std::uint32_t getNumberOfBinds() const noexcept { return bindCount; }

    /// Number of emits in progress.
    std::uint32_t getEmitDepth() const noexcept { return emitDepth; }

    /// Whether handle holds a bind that is still connected to a signal.
    static bool isConnected(const lang::SharedPointer<BindImplBase>& handle) noexcept;

protected:
    /// Wraps bind into the handle that owns it and connects it.
    lang::SharedPointer<BindImplBase> connectBind(BindImplBase* bind);

    BindImplBase* getBind(std::uint32_t index) const noexcept { return binds[index]; }

    /// Registers one emit for its whole duration. Its position is the index of the bind
    /// the emit is calling; once it reads abortedPosition the signal is gone and the scope
    /// leaves it alone. Unwinding through a scope (a callable that throws) unregisters the
    /// emit, so no stale position stays behind.
    class EmitScope
    {
    public:
        EmitScope(SignalBase& signal, std::uint32_t& position);
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        ~EmitScope();

    private:
        SignalBase& signal;
        std::uint32_t& position;
    };

private:
    BindImplBase** binds = nullptr;
    std::uint32_t bindCount = 0;
    std::uint32_t bindCapacity = 0;
    /// One entry per emit in progress, innermost last.
    container::TinyVector<std::uint32_t*> emitPositions;
    std::uint32_t emitDepth = 0;
};

} // namespace qz::util
