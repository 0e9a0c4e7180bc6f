// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/CompressedBlockFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/CompressedBlockFuzz
//   /tmp/CompressedBlockFuzz -max_total_time=180 -max_len=65536 /tmp/block-corpus
// The input is read as a compressed block (header and LZF payload); what decompresses must
// compress and decompress back to the same bytes. The input is also packed as data and
// must come back unchanged.
#include "qz/container/Vector.h"
#include "qz/util/CompressedBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Bytes = qz::container::Vector<std::uint8_t>;

bool same(const Bytes& a, const std::uint8_t* b, std::size_t length)
{
    return a.size() == length && (length == 0 || std::memcmp(a.data(), b, length) == 0);
}

void roundTrip(const std::uint8_t* data, std::uint32_t length)
{
    Bytes packed;
    Bytes unpacked;
    if (!qz::util::compressBlock(data, length, packed) || !qz::util::decompressBlock(packed.data(), packed.size(), unpacked)
        || !same(unpacked, data, length)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto length = static_cast<std::uint32_t>(size);
    Bytes out;
    if (qz::util::decompressBlock(data, length, out)) {
        roundTrip(out.data(), out.size());
    }
    roundTrip(data, length);
    return 0;
}
