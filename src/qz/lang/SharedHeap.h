#pragma once

#include <cstddef>

namespace qz::lang {

// The named shared-pointer registry and the shared heap. An optional shared-heap library
// would let several modules of one process share both; this platform has none, so the
// process-local registry and the standard library's heap serve.

/// Registers or replaces the pointer kept under name. Safe from any thread.
void setSharedHeapPointer(const char* name, void* pointer);

/// The pointer registered under name; null for a name never set. Safe from any thread.
void* getSharedHeapPointer(const char* name);

void* sharedHeapMalloc(std::size_t size);
void* sharedHeapRealloc(void* block, std::size_t size);
void sharedHeapFree(void* block);

/// Whether the shared-heap library's allocator was found (never, on this platform).
bool isSharedHeapLoaded();

} // namespace qz::lang
