#pragma once

#include "qz/util/BasicSignal.h"

namespace qz::util {

/// A signal whose callables take no argument and return R.
template <typename R>
class Signal0 : public BasicSignal<R>
{
};

} // namespace qz::util
