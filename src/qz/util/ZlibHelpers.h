#pragma once

#include "qz/container/Vector.h"

#include <cstdint>

namespace qz::util {

/// zlib deflate at level 1 into out, finished in one call; true only when the whole stream
/// fits into length bytes (out then holds it), so a packed copy is never longer than the
/// data. False, with out empty, for no data or a stream that does not fit.
bool deflateFast(const std::uint8_t* data, std::uint32_t length, container::Vector<std::uint8_t>& out);

/// Inflates the zlib stream in data into out, 1000 bytes at a time, and at most maxOutput
/// bytes: a caller reading outside data says how much it will take. Input that ends
/// before the stream does is not an error: out holds what was produced. False, with out
/// empty, for no data, a corrupt stream, or output past maxOutput (or the byte array's
/// limit).
bool inflateAll(const std::uint8_t* data, std::uint32_t length, std::uint32_t maxOutput,
                container::Vector<std::uint8_t>& out);

/// zlib one-call compression into out: level 1 for mode 0, 9 for mode 1, zlib's default
/// otherwise. False (out empty) when zlib reports a failure.
bool compressZlib(const std::uint8_t* data, std::uint32_t length, int mode, container::Vector<std::uint8_t>& out);

/// zlib one-call decompression into destination, which has room for expectedLength bytes.
/// True only for a complete stream that produces exactly expectedLength bytes.
bool uncompressZlib(std::uint8_t* destination, std::uint32_t expectedLength, const std::uint8_t* data,
                    std::uint32_t length);

} // namespace qz::util
