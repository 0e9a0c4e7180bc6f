// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -Itests/qz -isystem /usr/include/lua5.1 fuzz/ModulePropertiesFuzz.cpp tests/qz/engine/module/ModuleTestWorld.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/ModulePropertiesFuzz
//   /tmp/ModulePropertiesFuzz -max_total_time=180 -max_len=4096
// The first byte picks the preference mask; the rest is options text applied to a small
// module tree. What was applied must write out and apply again.
#include "qz/engine/module/ModuleTestWorld.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t MASKS[] = {0, 0x100, 0x400, 0x500, 0x800, 0x200, 0x8, 0xFFFFFFFFu};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    using qz::engine::module::test::ModuleTestWorld;
    ModuleTestWorld world;
    world.addModule("TestModule", 0);
    world.addModule("Other", 0);
    const std::uint32_t mask = MASKS[data[0] & 7];
    world.root->loadModulePropertiesFromMemory(reinterpret_cast<const char*>(data + 1), size - 1, mask);

    std::string written;
    world.root->writeModuleProperties(written, 0);
    world.root->loadModulePropertiesFromMemory(written.data(), written.size(), 0);
    std::string again;
    world.root->writeModuleProperties(again, 0);
    // The written form is a fixed point: what was written applies to the same values.
    if (again != written)
        __builtin_trap();
    return 0;
}
