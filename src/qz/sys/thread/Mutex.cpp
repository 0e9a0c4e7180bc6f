#include "qz/sys/thread/Mutex.h"

namespace qz::sys::thread {

void Mutex::lock()
{
    mutex_.lock();
}

void Mutex::unlock()
{
    mutex_.unlock();
}

bool Mutex::tryLock()
{
    return mutex_.try_lock();
}

} // namespace qz::sys::thread
