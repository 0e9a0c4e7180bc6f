#pragma once

#include <cstddef>

namespace qz::lang {

/// Told of the engine's heap operations (the profiler implements it).
class IMemoryOperatorsListener
{
public:
    virtual ~IMemoryOperatorsListener() = default;
    virtual void onAllocate(void* block, std::size_t size) = 0;
    virtual void onFree(void* block) = 0;
    virtual void onReallocate(void* oldBlock, void* newBlock, std::size_t size) = 0;
};

/// Registers a listener (the list grows by one entry). When the list cannot grow the
/// registration is dropped, the old list kept, and false returned.
bool addMemoryOperatorsListener(IMemoryOperatorsListener* listener);

/// Empties every entry holding the listener (the list never shrinks).
void removeMemoryOperatorsListener(IMemoryOperatorsListener* listener);

/// Tell every registered listener, in order, of one heap operation.
void notifyAllocate(void* block, std::size_t size);
void notifyFree(void* block);
void notifyReallocate(void* oldBlock, void* newBlock, std::size_t size);

} // namespace qz::lang
