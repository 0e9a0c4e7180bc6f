#pragma once

#include "qz/lang/SharedPointer.h"
#include "qz/util/BindImplBase.h"
#include "qz/util/SignalBase.h"

#include <boost/function.hpp>

#include <cstdint>
#include <utility>

namespace qz::util {

/// What Signal0 to Signal4 share: connecting callables of the form R(Args...) and calling
/// them. The result of a callable is not used.
template <typename R, typename... Args>
class BasicSignal : public SignalBase
{
public:
    /// The callable a connection holds; a bound function may take fewer arguments than the
    /// signal passes.
    using Function = boost::function<R(Args...)>;

    /// The connection of one callable.
    class BindImpl : public BindImplBase
    {
    public:
        explicit BindImpl(Function function) : function(std::move(function)) {}

        Function function;
    };

    /// Connects callable in front of the earlier connections. The connection lasts as long
    /// as the returned handle (or a copy of it) and the signal both exist.
    lang::SharedPointer<BindImplBase> connect(Function callable)
    {
        return connectBind(new BindImpl(std::move(callable)));
    }

    /// Calls every connected callable with the arguments, newest connection first. An empty
    /// callable raises boost::bad_function_call. A callable may connect and disconnect
    /// callables (itself included) or destroy the signal; see SignalBase.
    void emit(Args... args)
    {
        std::uint32_t position = 0;
        EmitScope scope(*this, position);
        while (position < getNumberOfBinds()) {
            static_cast<BindImpl*>(getBind(position))->function(args...);
            if (position == abortedPosition) {
                // The signal was destroyed by the callable.
                return;
            }
            ++position;
        }
    }
};

} // namespace qz::util
