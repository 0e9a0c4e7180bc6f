#include "qz/lang/SharedHeap.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace qz::lang {

// The optional shared-heap library would let several modules of one process share the
// registry and the heap. It is never loaded by a bare name (that picks up whatever library
// sits in the working folder), and none exists on this platform: every operation takes
// the not-loaded path, the process-local registry and the standard library's heap.

namespace {

std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, void*>& registry()
{
    static std::map<std::string, void*> pointers;
    return pointers;
}

} // namespace

void setSharedHeapPointer(const char* name, void* pointer)
{
    if (name == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(registryLock());
    registry()[name] = pointer;
}

void* getSharedHeapPointer(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(registryLock());
    // A name never set is entered with no pointer, as the library would do.
    return registry()[name];
}

void* sharedHeapMalloc(std::size_t size)
{
    return std::malloc(size);
}

void* sharedHeapRealloc(void* block, std::size_t size)
{
    return std::realloc(block, size);
}

void sharedHeapFree(void* block)
{
    std::free(block);
}

bool isSharedHeapLoaded()
{
    return false;
}

} // namespace qz::lang
