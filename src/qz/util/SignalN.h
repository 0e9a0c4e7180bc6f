#pragma once

#include "qz/util/Signal0.h"
#include "qz/util/Signal1.h"
#include "qz/util/Signal2.h"
#include "qz/util/Signal3.h"
#include "qz/util/Signal4.h"

namespace qz::util {

/// Picks the SignalK for a function type F with N arguments.
template <typename F, int N>
class SignalN;

template <typename R>
class SignalN<R(), 0> : public Signal0<R>
{
};

template <typename R, typename A1>
class SignalN<R(A1), 1> : public Signal1<R, A1>
{
};

template <typename R, typename A1, typename A2>
class SignalN<R(A1, A2), 2> : public Signal2<R, A1, A2>
{
};

template <typename R, typename A1, typename A2, typename A3>
class SignalN<R(A1, A2, A3), 3> : public Signal3<R, A1, A2, A3>
{
};

template <typename R, typename A1, typename A2, typename A3, typename A4>
class SignalN<R(A1, A2, A3, A4), 4> : public Signal4<R, A1, A2, A3, A4>
{
};

} // namespace qz::util
