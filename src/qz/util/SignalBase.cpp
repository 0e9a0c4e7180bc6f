#include "qz/util/SignalBase.h"

#include "qz/util/BindImplBase.h"

#include <cstring>

namespace qz::util {

namespace {

// Emit positions are compared as signed: -1 means "before the first bind" (an emit whose
// current bind at index 0 was removed continues at index 0) and never moves further down.
constexpr std::uint32_t beforeFirst = 0xFFFFFFFFu;

bool isAtOrAfter(std::uint32_t position, std::uint32_t index)
{
    return static_cast<std::int32_t>(position) >= static_cast<std::int32_t>(index);
}

} // namespace

SignalBase::~SignalBase()
{
    for (std::uint32_t* position : emitPositions) {
        *position = abortedPosition;
    }
    removeAllBinds();
    delete[] binds;
    emitPositions.clearAndFree();
}

void SignalBase::addBind(BindImplBase* bind)
{
    if (bind == nullptr) {
        return;
    }
    // A bind is listed by one signal at a time; otherwise the other list would keep it
    // after it is deleted.
    if (bind->signal != nullptr) {
        bind->signal->removeBind(bind);
    }
    if (bindCount + 1 >= bindCapacity) {
        const std::uint32_t capacity = bindCount == 0 ? 8u : bindCount * 2u;
        if (capacity > bindCapacity) {
            BindImplBase** grown = new BindImplBase*[capacity];
            if (bindCount > 0) {
                std::memcpy(grown, binds, bindCount * sizeof(BindImplBase*));
            }
            delete[] binds;
            binds = grown;
            bindCapacity = capacity;
        }
    }
    if (bindCount > 0) {
        std::memmove(binds + 1, binds, bindCount * sizeof(BindImplBase*));
    }
    binds[0] = bind;
    ++bindCount;
    bind->signal = this;
    // Every emit keeps pointing at the bind it is calling; the new bind lies before all of
    // them and is not called by emits already in progress.
    for (std::uint32_t* position : emitPositions) {
        if (*position != abortedPosition) {
            ++*position;
        }
    }
}

bool SignalBase::removeBind(BindImplBase* bind)
{
    if (bind == nullptr || bind->signal != this) {
        return false;
    }
    std::uint32_t index = 0;
    while (index < bindCount && binds[index] != bind) {
        ++index;
    }
    if (index == bindCount) {
        return false;
    }
    for (std::uint32_t* position : emitPositions) {
        if (*position != abortedPosition && isAtOrAfter(*position, index)) {
            --*position;
        }
    }
    bind->signal = nullptr;
    std::memmove(binds + index, binds + index + 1, (bindCount - index - 1) * sizeof(BindImplBase*));
    --bindCount;
    return true;
}

void SignalBase::removeAllBinds()
{
    for (std::uint32_t i = 0; i < bindCount; ++i) {
        binds[i]->signal = nullptr;
    }
    bindCount = 0;
    // Removing every bind moves each emit in progress back before the first bind.
    for (std::uint32_t* position : emitPositions) {
        if (*position != abortedPosition) {
            *position = beforeFirst;
        }
    }
}

bool SignalBase::isConnected(const lang::SharedPointer<BindImplBase>& handle) noexcept
{
    const BindImplBase* bind = handle.get();
    return bind != nullptr && bind->signal != nullptr;
}

lang::SharedPointer<BindImplBase> SignalBase::connectBind(BindImplBase* bind)
{
    lang::SharedPointer<BindImplBase> handle(bind);
    addBind(bind);
    return handle;
}

SignalBase::EmitScope::EmitScope(SignalBase& signal, std::uint32_t& position) : signal(signal), position(position)
{
    position = 0;
    ++signal.emitDepth;
    signal.emitPositions.pushBack(&position);
}

SignalBase::EmitScope::~EmitScope()
{
    if (position == abortedPosition) {
        // The signal was destroyed during a call: it must not be touched.
        return;
    }
    signal.emitPositions.remove(&position);
    --signal.emitDepth;
}

} // namespace qz::util
