// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -Itests/qz/engine/base -isystem /usr/include/lua5.1 fuzz/TypesAndInstancesFuzz.cpp tests/qz/engine/base/InstanceTestWorld.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/TypesAndInstancesFuzz
//   mkdir -p /tmp/types-corpus && /tmp/TypesAndInstancesFuzz -seeds=/tmp/types-corpus && /tmp/TypesAndInstancesFuzz /tmp/types-corpus -max_total_time=180 -max_len=8192
// The first byte picks the reader, the rest is its input, read against a small type tree
// (a crate type with a component type, a child type, a static dummy instance holder):
//   0: a types.bin image, read by the type manager, which then saves what loaded;
//   1: a scene section of instance records (mode 0), read under the scene root;
//   2: a difference list (mode 2), applied to a small level.
// "-seeds=DIR" writes inputs made by the engine's own writers.
#include "FuzzSupport.h"
#include "InstanceManagerTestWorld.h"

#include "qz/engine/base/DummyInstanceHolder.h"
#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/TypeInputStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace qz::engine::base;
using qz::engine::base::test::InstanceManagerTestWorld;
using qz::string::DynamicString;

struct World
{
    World()
    {
        scene.world.addFactory<DummyInstanceHolder>();
        typebase::TypeBase* a = scene.staticTypeOf<test::TestComponentA>();
        scene.staticTypeOf<test::TestComponentB>();
        scene.staticTypeOf<DummyInstanceHolder>();
        crate = scene.typeOf<test::TestValueInstance>("Crate", {a});
        scene.manager.inheritNewType(DynamicString("SmallCrate"), crate, false);
        scene.manager.finalizeTypeList();
        for (int i = 0; i < 3; ++i)
        {
            InstanceBase* instance = scene.instances.createNewInstance(scene.sceneRoot, crate->getUnifiedHandle());
            scene.instances.createNewInstance(instance, crate->getUnifiedHandle());
        }
    }

    InstanceManagerTestWorld scene;
    typebase::TypeBase* crate = nullptr;
};

std::string finish(streambase::ObjectOutputStream& out)
{
    out.finalize();
    return std::string(reinterpret_cast<const char*>(out.getData()), out.getSize());
}

void save(const char* folder, int index, char kind, const std::string& bytes)
{
    const std::string path = std::string(folder) + "/seed" + std::to_string(index);
    if (std::FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fputc(kind, file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void writeSeeds(const char* folder)
{
    World world;
    streambase::IStreamObjectManager* objects = world.scene.world.manager.getStreamObjectManager();
    streambase::ObjectOutputStream types(0, world.scene.world.stateManager.getStreamObjectManager());
    world.scene.manager.writeTypeBinaryToStream(types, true);
    save(folder, 0, 0, finish(types));

    streambase::ObjectOutputStream records(instancerecord::MODE_FILE, objects);
    world.scene.sceneRoot->writeChildren(records);
    save(folder, 1, 1, finish(records));

    InstanceDiffList& diff = world.scene.world.diffList;
    diff.startRecording();
    diff.clear();
    InstanceBase* first = world.scene.sceneRoot->getChild(0);
    world.scene.instances.deleteInstanceInstantlyWithoutSync(world.scene.sceneRoot->getChild(1));
    world.scene.instances.createNewComponent(first, world.crate->getUnifiedHandle());
    world.scene.instances.createNewInstance(first, world.crate->getUnifiedHandle());
    streambase::ObjectOutputStream difference(instancerecord::MODE_DIFFERENCE, objects);
    diff.write(difference);
    difference.write32(0);
    save(folder, 2, 2, finish(difference));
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
    if (size < 1 || size > 0xFFFFFFFFu)
        return 0;
    const std::uint8_t kind = data[0] % 3;
    const std::uint8_t* body = data + 1;
    const auto length = static_cast<std::uint32_t>(size - 1);
    World world;
    streambase::IStreamObjectManager* objects = world.scene.world.manager.getStreamObjectManager();
    switch (kind)
    {
    case 0: {
        typebase::TypeInputStream in(0, &world.scene.manager, world.scene.world.stateManager.getStreamObjectManager(),
                                     body, length);
        world.scene.manager.readTypeBinaryFromStream(in);
        // Whatever loaded must write out again.
        streambase::ObjectOutputStream out(0, world.scene.world.stateManager.getStreamObjectManager());
        world.scene.manager.writeTypeBinaryToStream(out, true);
        out.finalize();
        break;
    }
    case 1: {
        InstanceInputStream in(instancerecord::MODE_FILE, objects, body, length, &world.scene.manager,
                               &world.scene.instances);
        world.scene.sceneRoot->readChildren(in);
        in.finishReading();
        streambase::ObjectOutputStream out(instancerecord::MODE_FILE, objects);
        world.scene.sceneRoot->writeChildren(out);
        out.finalize();
        break;
    }
    default: {
        world.scene.world.diffList.startRecording();
        InstanceInputStream in(instancerecord::MODE_DIFFERENCE, objects, body, length, &world.scene.manager,
                               &world.scene.instances);
        world.scene.world.diffList.read(in);
        in.finishReading();
        streambase::ObjectOutputStream out(instancerecord::MODE_DIFFERENCE, objects);
        world.scene.world.diffList.write(out);
        out.finalize();
        break;
    }
    }
    return 0;
}
