#include "qz/engine/base/PropertyRefactorer.h"

#include "qz/lang/SingletonsHolder.h"

namespace qz::engine::base {

PropertyRefactorer* PropertyRefactorer::getInstance()
{
    // Not locked: the callers are class registrations, which run on one thread.
    static PropertyRefactorer* instance = nullptr;
    return qz::lang::getSingleton(instance, [] { return new PropertyRefactorer(); });
}

} // namespace qz::engine::base
