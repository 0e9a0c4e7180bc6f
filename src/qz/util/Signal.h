#pragma once

#include "qz/util/SignalN.h"

namespace qz::util {

/// The signal named by its function type, e.g. Signal<void(bool)>.
template <typename F>
class Signal;

template <typename R, typename... Args>
class Signal<R(Args...)> : public SignalN<R(Args...), static_cast<int>(sizeof...(Args))>
{
};

} // namespace qz::util
