#pragma once

#include "qz/util/BasicSignal.h"

namespace qz::util {

/// A signal whose callables take four arguments and return R.
template <typename R, typename A1, typename A2, typename A3, typename A4>
class Signal4 : public BasicSignal<R, A1, A2, A3, A4>
{
};

} // namespace qz::util
