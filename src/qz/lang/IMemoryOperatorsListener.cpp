#include "qz/lang/IMemoryOperatorsListener.h"

#include "qz/lang/ListenerArray.h"

namespace qz::lang {

namespace {

// Never destroyed: calls and heap operations are reported until the very end of the
// process, after static destructors have begun.
ListenerArray<IMemoryOperatorsListener>& listeners()
{
    static auto* array = new ListenerArray<IMemoryOperatorsListener>();
    return *array;
}

} // namespace

bool addMemoryOperatorsListener(IMemoryOperatorsListener* listener)
{
    return listeners().add(listener);
}

void removeMemoryOperatorsListener(IMemoryOperatorsListener* listener)
{
    listeners().remove(listener);
}

void notifyAllocate(void* block, std::size_t size)
{
    listeners().forEach([&](IMemoryOperatorsListener* listener) { listener->onAllocate(block, size); });
}

void notifyFree(void* block)
{
    listeners().forEach([&](IMemoryOperatorsListener* listener) { listener->onFree(block); });
}

void notifyReallocate(void* oldBlock, void* newBlock, std::size_t size)
{
    listeners().forEach([&](IMemoryOperatorsListener* listener) { listener->onReallocate(oldBlock, newBlock, size); });
}

} // namespace qz::lang
