// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -isystem /usr/include/lua5.1 fuzz/TreeNodeReadFuzz.cpp tests/qz/engine/base/treebase/TreeTestNodes.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/TreeNodeReadFuzz
//   /tmp/TreeNodeReadFuzz -max_total_time=180 -max_len=4096
// The first byte picks the naming mode, the purpose, the stream version, which test node class
// reads and whether values are skipped; the rest is the node's properties and children as
// an object stream. Children are made by a fresh test world's object manager per input.
#include "FuzzSupport.h"
#include "qz/engine/base/treebase/TreeTestNodes.h"

#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/sys/ILogger.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace qz::engine::base;
using qz::engine::base::treebase::test::TreeTestNode;
using qz::engine::base::treebase::test::TreeTestWorld;

using qz::fuzz::SilentLogger;

constexpr std::int32_t NAMING_MODES[] = {streambase::NAMING_BY_NAME, streambase::NAMING_BY_INDEX,
                                         streambase::NAMING_CHANGED_BY_NAME, streambase::NAMING_BY_NAME};
constexpr std::int32_t PURPOSES[] = {0, treebase::AbstractEditableObjectTreeNode::PURPOSE_JOIN_DATA,
                                     treebase::AbstractEditableObjectTreeNode::PURPOSE_NO_TYPE_CODES,
                                     treebase::AbstractEditableObjectTreeNode::PURPOSE_NO_CHANGE_CLEAR};
constexpr std::int32_t VERSIONS[] = {0, 1, 6, 7, 10, 11, 15, 16};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 0xFFFFFFFFu)
        return 0;
    static SilentLogger logger;
    const std::uint8_t mode = data[0];
    const std::uint8_t more = data[1];

    TreeTestWorld world;
    TreeTestNode* node = nullptr;
    switch (more % 3)
    {
    case 0: node = world.createNode(); break;
    case 1: node = world.create<treebase::test::NamedTreeTestNode>(); break;
    case 2: node = world.create<treebase::test::HandleHolderTestNode>(); break;
    }
    if (node == nullptr)
        return 0;

    streambase::ObjectInputStream in(NAMING_MODES[mode & 3], world.manager.getStreamObjectManager(), data + 2,
                                     static_cast<std::uint32_t>(size - 2));
    in.setLogger(&logger);
    in.setPurpose(PURPOSES[mode >> 2 & 3]);
    in.setVersion(VERSIONS[mode >> 4 & 7]);
    in.setRequireFullRead((more & 8) != 0);
    node->read(in, (mode & 0x80) != 0);
    in.finishReading();

    // Whatever was read must write out again.
    streambase::ObjectOutputStream out(in.getNamingMode(), world.manager.getStreamObjectManager());
    out.setLogger(&logger);
    out.setPurpose(in.getPurpose());
    node->write(out);
    out.finalize();
    return 0;
}
