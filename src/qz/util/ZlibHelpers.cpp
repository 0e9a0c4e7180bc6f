#include "qz/util/ZlibHelpers.h"

#include <zlib.h>

#include <cstring>

namespace qz::util {

namespace {

using ByteVector = container::Vector<std::uint8_t>;

// The steps in which inflateAll grows its output.
constexpr std::uint32_t inflateStep = 1000;

Bytef* inputBytes(const std::uint8_t* data)
{
    // zlib's stream takes a non-const pointer but never writes through it.
    return const_cast<Bytef*>(reinterpret_cast<const Bytef*>(data));
}

} // namespace

bool deflateFast(const std::uint8_t* data, std::uint32_t length, ByteVector& out)
{
    out.clear();
    if (length == 0) {
        return false;
    }
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (deflateInit(&stream, 1) != Z_OK) {
        return false;
    }
    out.resize(length, 0);
    stream.next_in = inputBytes(data);
    stream.avail_in = length;
    stream.next_out = out.data();
    stream.avail_out = length;
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        // The stream does not fit into as many bytes as the data.
        deflateEnd(&stream);
        out.clear();
        return false;
    }
    out.resize(static_cast<std::uint32_t>(stream.total_out));
    return deflateEnd(&stream) == Z_OK;
}

bool inflateAll(const std::uint8_t* data, std::uint32_t length, std::uint32_t maxOutput, ByteVector& out)
{
    out.clear();
    if (length == 0) {
        return false;
    }
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    stream.next_in = inputBytes(data);
    stream.avail_in = length;
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    const std::uint32_t limit = maxOutput < ByteVector::maxCapacity ? maxOutput : ByteVector::maxCapacity;
    std::uint8_t step[inflateStep];
    bool good = true;
    for (;;) {
        stream.next_out = step;
        stream.avail_out = inflateStep;
        const int result = inflate(&stream, Z_NO_FLUSH);
        // No progress is possible: the input ended before the stream did.
        if (result == Z_BUF_ERROR) {
            break;
        }
        if (result != Z_OK && result != Z_STREAM_END) {
            good = false;
            break;
        }
        const std::uint32_t produced = inflateStep - stream.avail_out;
        if (produced > limit - out.size()) {
            // More than the caller will take: a corrupt or hostile stream.
            good = false;
            break;
        }
        out.insertRange(out.end(), step, step + produced);
        if (result == Z_STREAM_END) {
            break;
        }
    }
    good = inflateEnd(&stream) == Z_OK && good;
    if (!good) {
        out.clear();
    }
    return good;
}

bool compressZlib(const std::uint8_t* data, std::uint32_t length, int mode, ByteVector& out)
{
    const int level = mode == 0 ? 1 : (mode == 1 ? 9 : Z_DEFAULT_COMPRESSION);
    const uLong bound = compressBound(length);
    out.clear();
    if (bound > ByteVector::maxCapacity) {
        return false;
    }
    out.resize(static_cast<std::uint32_t>(bound), 0);
    uLongf produced = bound;
    if (compress2(out.data(), &produced, data, length, level) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(static_cast<std::uint32_t>(produced));
    return true;
}

bool uncompressZlib(std::uint8_t* destination, std::uint32_t expectedLength, const std::uint8_t* data,
                    std::uint32_t length)
{
    uLongf produced = expectedLength;
    // zlib also answers with a full buffer when the stream goes on past it (Z_BUF_ERROR):
    // that is a mismatch, not a success.
    return uncompress(destination, &produced, data, length) == Z_OK && produced == expectedLength;
}

} // namespace qz::util
