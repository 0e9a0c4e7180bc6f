#pragma once

#include "qz/util/BasicSignal.h"

namespace qz::util {

/// A signal whose callables take two arguments and return R.
template <typename R, typename A1, typename A2>
class Signal2 : public BasicSignal<R, A1, A2>
{
};

} // namespace qz::util
