#include "qz/util/CompressedBlock.h"

#include "qz/lang/Endian.h"

#include <lzf.h>

#include <cstring>

namespace qz::util {

namespace {

constexpr std::uint32_t headerSize = 4;
constexpr std::uint32_t compressedFlag = 0x80000000u;
constexpr std::uint32_t lengthMask = 0x7FFFFFFFu;

// The most an LZF stream can expand: a 3-byte back reference copies up to 264 bytes.
constexpr std::uint64_t lzfMaxExpansion = 88;

} // namespace

bool compressBlock(const std::uint8_t* data, std::uint32_t length, container::Vector<std::uint8_t>& out)
{
    if (length > maxBlockDataLength) {
        out.clearAndFree();
        return false;
    }
    out.resize(0);
    out.resize(length + headerSize, 0);
    std::uint8_t* bytes = out.data();
    lang::BigEndian::store32(bytes, compressedFlag | length);
    std::uint32_t compressedLength = length;
    if (!lzfCompress(data, length, bytes + headerSize, compressedLength)) {
        // The data would not shrink: store it as is.
        lang::BigEndian::store32(bytes, length);
        if (length > 0) {
            std::memcpy(bytes + headerSize, data, length);
        }
        return true;
    }
    out.resize(compressedLength + headerSize);
    return true;
}

bool decompressBlock(const std::uint8_t* block, std::uint32_t blockLength, container::Vector<std::uint8_t>& out)
{
    if (blockLength < headerSize) {
        return false;
    }
    const std::uint32_t header = lang::BigEndian::load32(block);
    const std::uint32_t length = header & lengthMask;
    const std::uint32_t payloadLength = blockLength - headerSize;
    const std::uint8_t* payload = block + headerSize;

    if ((header & compressedFlag) != 0) {
        // A header that claims more than the payload can possibly expand to is refused
        // before anything is allocated.
        if (length > static_cast<std::uint64_t>(payloadLength) * lzfMaxExpansion) {
            out.resize(0);
            return false;
        }
        out.resize(0);
        out.resize(length, 0);
        if (length == 0) {
            return true;
        }
        std::uint32_t produced = length;
        if (!lzfDecompress(payload, payloadLength, out.data(), produced)) {
            return false;
        }
        return produced == length;
    }

    if (payloadLength != length) {
        return false;
    }
    out.resize(0);
    out.resize(length, 0);
    if (length > 0) {
        std::memcpy(out.data(), payload, length);
    }
    return true;
}

bool lzfCompress(const void* data, std::uint32_t length, void* out, std::uint32_t& outLength)
{
    const unsigned int produced = lzf_compress(data, length, out, outLength);
    if (produced == 0) {
        return false;
    }
    outLength = produced;
    return true;
}

bool lzfDecompress(const void* data, std::uint32_t length, void* out, std::uint32_t& outLength)
{
    const unsigned int produced = lzf_decompress(data, length, out, outLength);
    if (produced == 0) {
        return false;
    }
    outLength = produced;
    return true;
}

} // namespace qz::util
