#pragma once

#include "qz/container/Vector.h"

#include <cstdint>

namespace qz::util {

/// Compressed block: a 4-byte big-endian header (bit 31 set when the payload is
/// LZF-compressed, bits 0-30 the uncompressed length) followed by the payload, the LZF
/// stream or the uncompressed bytes.

/// Writes a block of data into out: compressed when LZF shrinks the data, else stored.
/// False (out emptied) only for data too long for the header and the byte array, i.e.
/// longer than maxBlockDataLength.
bool compressBlock(const std::uint8_t* data, std::uint32_t length, container::Vector<std::uint8_t>& out);

/// Restores the uncompressed bytes of a block into out; false on a malformed block.
bool decompressBlock(const std::uint8_t* block, std::uint32_t blockLength, container::Vector<std::uint8_t>& out);

/// The longest data a block can hold: its length must fit the header's 31 bits and the
/// block (length + 4 bytes) a byte array.
constexpr std::uint32_t maxBlockDataLength = 0x80000000u - 4u;

/// LZF-compresses data into out, which has room for outLength bytes. False when the result
/// does not fit or is empty; else true with outLength set to the compressed size.
bool lzfCompress(const void* data, std::uint32_t length, void* out, std::uint32_t& outLength);

/// LZF-decompresses data into out, which has room for outLength bytes. False on a malformed
/// stream or one that does not fit; else true with outLength set to the produced size.
bool lzfDecompress(const void* data, std::uint32_t length, void* out, std::uint32_t& outLength);

} // namespace qz::util
