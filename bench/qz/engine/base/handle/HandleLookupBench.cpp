#include "qz/engine/base/handle/ObjectTable.h"
#include "qz/engine/base/handle/UHTables.h"

#include <benchmark/benchmark.h>

#include <vector>

using qz::engine::base::GUID;
using qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND;
using qz::engine::base::handle::ObjectTable;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UHTables;

// Resolving a handle is a bounds check and one comparison; a GUID look-up is one hash
// look-up. Both are timed over tables of 1024 to 65536 live objects, with every third
// handle released and re-allocated so that stale handles are mixed into the queries.

namespace {

void BM_UHTablesIsValid(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    std::vector<UH> handles;
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const UH uh = tables.allocate(3, slot);
        if (slot % 3 == 0) {
            tables.release(uh);
            tables.allocate(3, slot);
        }
        handles.push_back(uh);
    }
    for (auto _ : state) {
        std::uint32_t valid = 0;
        for (const UH uh : handles) {
            valid += tables.isValid(uh) ? 1 : 0;
        }
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UHTablesIsValid)->Arg(1024)->Arg(65536);

void BM_ObjectTableFindByGUID(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    ObjectTable table;
    std::vector<GUID> guids;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Counter-made GUIDs differ only in word 0, as those of one manager do.
        const GUID guid = GUID::fromRawWords(i + 1, 2, 0x00770300u, 0x00003300u);
        table.add(guid, nullptr);
        guids.push_back(guid);
    }
    for (auto _ : state) {
        std::uint32_t found = 0;
        for (const GUID& guid : guids) {
            found += table.findByGUID(guid) != ObjectTable::NO_SLOT ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ObjectTableFindByGUID)->Arg(1024)->Arg(65536);

} // namespace
