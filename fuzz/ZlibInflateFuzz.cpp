// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/ZlibInflateFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/ZlibInflateFuzz
//   mkdir -p /tmp/zlib-corpus && /tmp/ZlibInflateFuzz -seeds=/tmp/zlib-corpus && /tmp/ZlibInflateFuzz /tmp/zlib-corpus -max_total_time=180 -max_len=4096
// The input is a zlib stream for inflateAll, under a 64 KiB output cap. What inflates is
// packed again with the engine's writers and must inflate to the same bytes. "-seeds=DIR"
// writes seed streams made by those writers into DIR and exits.
#include "qz/container/Vector.h"
#include "qz/util/ZlibHelpers.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Bytes = qz::container::Vector<std::uint8_t>;

constexpr std::uint32_t OUTPUT_CAP = 64 * 1024;

bool inflateCapped(const std::uint8_t* data, std::uint32_t size, Bytes& out)
{
    return qz::util::inflateAll(data, size, out) && out.size() <= OUTPUT_CAP;
}

void writeSeeds(const char* folder)
{
    const std::string text = "local mission = require 'mission.init' -- the same words again and again, "
                             "again and again\n";
    Bytes plain;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (int i = 0; i < 40; ++i)
        plain.insertRange(plain.end(), bytes, bytes + text.size());
    for (int mode = 0; mode < 3; ++mode)
    {
        Bytes packed;
        if (!qz::util::compressZlib(plain.data(), static_cast<std::uint32_t>(plain.size()), mode, packed))
            continue;
        const std::string path = std::string(folder) + "/seed" + std::to_string(mode);
        if (std::FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(packed.data(), 1, packed.size(), file);
            std::fclose(file);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
    {
        if (std::strncmp((*argv)[i], "-seeds=", 7) == 0)
        {
            writeSeeds((*argv)[i] + 7);
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    Bytes plain;
    if (!inflateCapped(data, static_cast<std::uint32_t>(size), plain) || plain.empty())
        return 0;
    Bytes packed;
    if (!qz::util::compressZlib(plain.data(), static_cast<std::uint32_t>(plain.size()), size % 3, packed))
        std::abort();
    Bytes again;
    if (!inflateCapped(packed.data(), static_cast<std::uint32_t>(packed.size()), again) ||
        again.size() != plain.size() || std::memcmp(again.data(), plain.data(), plain.size()) != 0)
        std::abort();
    return 0;
}
