#include "qz/util/BindImplBase.h"

#include "qz/util/SignalBase.h"

namespace qz::util {

BindImplBase::~BindImplBase()
{
    if (signal != nullptr) {
        signal->removeBind(this);
    }
}

} // namespace qz::util
