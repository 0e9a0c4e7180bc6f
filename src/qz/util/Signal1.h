#pragma once

#include "qz/util/BasicSignal.h"

namespace qz::util {

/// A signal whose callables take one argument and return R.
template <typename R, typename A1>
class Signal1 : public BasicSignal<R, A1>
{
};

} // namespace qz::util
