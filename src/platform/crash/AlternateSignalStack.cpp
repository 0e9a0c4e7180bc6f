#include "platform/crash/AlternateSignalStack.h"

#include <sys/mman.h>
#include <unistd.h>

namespace qz::platform::crash {

AlternateSignalStack::AlternateSignalStack()
{
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0) {
        return;
    }
    if ((current.ss_flags & SS_DISABLE) == 0 && current.ss_size >= minimumSize) {
        active_ = true;
        return;
    }
    // A guard page below the stack turns an overflow of the handler itself into a fault
    // instead of a write into whatever lies below.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = (minimumSize + page - 1) / page * page;
    void* mapping = mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return;
    }
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, size + page);
        return;
    }
    stack_t ours{};
    ours.ss_sp = static_cast<char*>(mapping) + page;
    ours.ss_size = size;
    if (sigaltstack(&ours, &previous_) != 0) {
        munmap(mapping, size + page);
        return;
    }
    mapping_ = mapping;
    mappingSize_ = size + page;
    active_ = true;
}

AlternateSignalStack::~AlternateSignalStack()
{
    if (mapping_ == nullptr) {
        return;
    }
    stack_t restored = previous_;
    if ((restored.ss_flags & SS_DISABLE) != 0 || restored.ss_sp == nullptr) {
        restored = stack_t{};
        restored.ss_flags = SS_DISABLE;
    } else {
        restored.ss_flags = 0;
    }
    // The stack is only freed once the thread no longer uses it.
    if (sigaltstack(&restored, nullptr) == 0) {
        munmap(mapping_, mappingSize_);
    }
}

} // namespace qz::platform::crash
