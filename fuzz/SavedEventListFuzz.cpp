// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -isystem /usr/include/lua5.1 fuzz/SavedEventListFuzz.cpp tests/qz/engine/base/eventbase/EventTestDoubles.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/SavedEventListFuzz
//   /tmp/SavedEventListFuzz -max_total_time=180 -max_len=4096
// The first byte picks the naming mode and the stream version; the rest is a saved event
// list read into a queue whose manager knows two test nodes (GUIDs 1 and 2). The events read
// are then delivered and the queue written out again.
#include "qz/engine/base/eventbase/EventTestDoubles.h"

#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase::test;

constexpr std::int32_t VERSIONS[] = {0, 1, 9, 10, 13, 14, 21, 22};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu)
        return 0;
    static const bool registered = (registeredTestState(), true);
    (void)registered;
    const std::uint8_t mode = data[0];

    FakeEventObjectManager manager(2);
    eventbase::ObjectEventQueue queue(nullptr, &manager);
    EventTestNode node;
    OtherEventTestNode other;
    manager.add(node, 3, 1, testGUID(1));
    manager.add(other, 3, 2, testGUID(2));

    streambase::ObjectInputStream in(mode & 1 ? streambase::NAMING_BY_NAME : streambase::NAMING_BY_INDEX, &manager,
                                     data + 1, static_cast<std::uint32_t>(size - 1));
    in.setVersion(VERSIONS[mode >> 1 & 7]);
    in.setLogger(&manager.logger);
    queue.read(in);
    in.finishReading();
    manager.logger.lines.clear();

    streambase::ObjectOutputStream out(in.getNamingMode(), &manager);
    queue.write(out);
    out.finalize();
    for (int frame = 0; frame < 4; ++frame)
        queue.update(frame * 1000.0f);
    queue.clear();
    return 0;
}
