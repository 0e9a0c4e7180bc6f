// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/UtfConversionsFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/UtfConversionsFuzz
//   /tmp/UtfConversionsFuzz -max_total_time=180 -max_len=4096 /tmp/utf-corpus
// The input is decoded as UTF-8 and, two bytes a unit, as UTF-16. A conversion that reports
// clean input must convert back to exactly the input; one that does not must still give
// valid text, which then converts cleanly both ways.
#include "qz/container/Vector.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/string/UtfConversions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Wide = qz::container::Vector<std::uint16_t>;
using qz::string::TemporaryHeapString;

/// The units of a zero-terminated wide buffer, without its terminator.
int unitCount(const Wide& wide)
{
    return wide.size() == 0 ? 0 : static_cast<int>(wide.size()) - 1;
}

void checkUtf8(const char* bytes, int count)
{
    Wide wide;
    const bool clean = qz::string::appendUtf8AsUtf16(bytes, count, wide);
    TemporaryHeapString back;
    if (!qz::string::appendUtf16AsUtf8(wide.data(), unitCount(wide), back)) {
        std::abort();  // the decoder's output is always valid UTF-16
    }
    // A zero byte is the wide buffer's terminator: only texts without one come back whole.
    const bool hasZero = std::memchr(bytes, 0, static_cast<std::size_t>(count)) != nullptr;
    if (clean && !hasZero && count > 0
        && (back.getLength() != static_cast<std::uint32_t>(count) || std::memcmp(back.getChars(), bytes, count) != 0)) {
        std::abort();
    }
    Wide again;
    if (!qz::string::appendUtf8AsUtf16(back.getChars(), static_cast<int>(back.getLength()), again)) {
        std::abort();
    }
}

void checkUtf16(const std::uint16_t* units, int count)
{
    TemporaryHeapString text;
    const bool clean = qz::string::appendUtf16AsUtf8(units, count, text);
    Wide wide;
    if (!qz::string::appendUtf8AsUtf16(text.getChars(), static_cast<int>(text.getLength()), wide)) {
        std::abort();  // the encoder's output is always valid UTF-8
    }
    bool hasZero = false;
    for (int i = 0; i < count; ++i) {
        hasZero = hasZero || units[i] == 0;
    }
    if (clean && !hasZero && count > 0
        && (unitCount(wide) != count || std::memcmp(wide.data(), units, sizeof(std::uint16_t) * count) != 0)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    checkUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::vector<std::uint16_t> units(size / 2);
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * sizeof(std::uint16_t));
    }
    checkUtf16(units.data(), static_cast<int>(units.size()));
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t codePoint = 0;
        const int length = qz::string::decodeUtf8(data[i], data[i + 1], data[i + 2], data[i + 3], codePoint);
        std::uint8_t bytes[4];
        if (length > 0 && (qz::string::encodeUtf8(codePoint, bytes) != length || std::memcmp(bytes, data + i, length) != 0)) {
            std::abort();
        }
    }
    return 0;
}
