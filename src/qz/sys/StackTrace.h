#pragma once

#include <cstddef>

namespace qz::sys {

/// Appends "Stack trace:\n" and one line per frame of the calling thread's stack (at
/// most 50 frames, this function and its caller skipped) to the zero-terminated text in
/// buffer, never writing past bufferSize bytes; the result stays zero-terminated.
/// Appends nothing when the stack cannot be captured.
void appendStackTrace(char* buffer, std::size_t bufferSize);

/// Writes the same trace to a descriptor without allocating (for signal handlers): the
/// frames as the C library names them, not demangled. Writes nothing when the stack
/// cannot be captured.
void writeStackTrace(int descriptor);

} // namespace qz::sys
