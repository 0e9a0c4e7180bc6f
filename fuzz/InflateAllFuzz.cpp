// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/InflateAllFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -lz -o /tmp/InflateAllFuzz
//   /tmp/InflateAllFuzz -max_total_time=180 -max_len=65536 /tmp/inflate-corpus
// The first two bytes give the output cap (in units of 64 bytes), the rest is a zlib stream
// for inflateAll: it must never give more than the cap, and a refused stream leaves nothing.
// The rest is also packed with the engine's writers and must inflate back unchanged.
#include "qz/container/Vector.h"
#include "qz/util/ZlibHelpers.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint32_t cap = (static_cast<std::uint32_t>(data[0]) << 8 | data[1]) * 64u;
    const std::uint8_t* stream = data + 2;
    const auto length = static_cast<std::uint32_t>(size - 2);

    Bytes out;
    out.pushBack(1);
    const bool inflated = qz::util::inflateAll(stream, length, cap, out);
    if (out.size() > cap || (!inflated && out.size() != 0)) {
        std::abort();
    }

    if (length == 0) {
        return 0;
    }
    for (int mode : {0, 1}) {
        Bytes packed;
        Bytes unpacked;
        if (!qz::util::compressZlib(stream, length, mode, packed)
            || !qz::util::inflateAll(packed.data(), packed.size(), length, unpacked) || !same(unpacked, stream, length)) {
            std::abort();
        }
    }
    Bytes fast;
    Bytes unpacked;
    if (qz::util::deflateFast(stream, length, fast)
        && (!qz::util::inflateAll(fast.data(), fast.size(), length, unpacked) || !same(unpacked, stream, length))) {
        std::abort();
    }
    return 0;
}
