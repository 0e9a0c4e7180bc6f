// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -isystem /usr/include/lua5.1 fuzz/ResourcesBinFuzz.cpp tests/qz/engine/base/resourcebase/ResourceTestWorld.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/ResourcesBinFuzz
//   mkdir -p /tmp/resources-corpus && /tmp/ResourcesBinFuzz -seeds=/tmp/resources-corpus && /tmp/ResourcesBinFuzz /tmp/resources-corpus -max_total_time=180 -max_len=4096
// The input is a resources.bin image, read by a fresh resource world's manager (with a
// default texture, a folder class, placeholders and two test resource classes); whatever
// loads must save again. "-seeds=DIR" writes images made by the manager's own writer.
#include "FuzzSupport.h"
#include "qz/engine/base/resourcebase/ResourceTestWorld.h"


#include "qz/script/BuildTypeSets.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace qz::engine::base::resourcebase;
using qz::engine::base::resourcebase::test::ResourceTestWorld;
using qz::string::DynamicString;

void addDefault(ResourceTestWorld& world)
{
    ResourceBase* fallback =
        world.resourceManager.createNewResource(world.textureClassId(), DynamicString("data/null/null.tga"), true);
    world.resourceManager.setDefaultResource(world.textureClassId(), fallback);
}

void writeSeeds(const char* folder)
{
    for (int seed = 0; seed < 3; ++seed)
    {
        ResourceTestWorld world;
        addDefault(world);
        for (int i = 0; i <= seed * 2; ++i)
        {
            const std::string name = "data/r" + std::to_string(i) + (i % 2 != 0 ? ".q3d" : ".tga");
            ResourceBase* resource = world.resourceManager.manuallyAddFile(DynamicString(name.c_str()));
            if (resource != nullptr && i % 3 == 0)
                resource->setAlwaysReferenced(true);
        }
        if (!world.resourceManager.saveResourceBinary())
            continue;
        const std::string& bytes = world.files->files["resources.bin"];
        const std::string path = std::string(folder) + "/seed" + std::to_string(seed);
        if (std::FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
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
    ResourceTestWorld world;
    addDefault(world);
    world.files->files["resources.bin"] = std::string(reinterpret_cast<const char*>(data), size);
    world.resourceManager.loadResourceBinary();
    // Whatever was read must write out again.
    world.resourceManager.saveResourceBinary();
    return 0;
}
