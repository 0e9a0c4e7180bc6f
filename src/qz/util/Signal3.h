#pragma once

#include "qz/util/BasicSignal.h"

namespace qz::util {

/// A signal whose callables take three arguments and return R.
template <typename R, typename A1, typename A2, typename A3>
class Signal3 : public BasicSignal<R, A1, A2, A3>
{
};

} // namespace qz::util
