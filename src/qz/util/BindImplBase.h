#pragma once

namespace qz::util {

class SignalBase;

/// One connection of a callable to a signal. The connection handle owns it; deleting it
/// (when the last handle goes) takes it out of its signal.
class BindImplBase
{
public:
    BindImplBase() noexcept = default;
    BindImplBase(const BindImplBase&) = delete;
    BindImplBase& operator=(const BindImplBase&) = delete;

    /// Removes the bind from its signal when it is still connected.
    virtual ~BindImplBase();

    /// The signal the bind is connected to, or none once disconnected.
    SignalBase* getSignal() const noexcept { return signal; }

private:
    friend class SignalBase;

    SignalBase* signal = nullptr;
};

} // namespace qz::util
