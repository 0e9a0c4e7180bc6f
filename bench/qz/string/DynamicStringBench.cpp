#include "qz/string/DynamicString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using qz::string::DynamicString;

// Interning against the plain standard hash set look-up of the same texts. Every
// benchmark walks the same names, shaped like the engine's class, property and object
// names (8 to 40 characters), so times per item compare directly: 16 names that stay in
// the cache, and 512 spread over the table and the pools.
//
// With 16 names the standard set does not hash at all: the standard library searches a
// set of up to 20 strings by comparing against each element in turn, sizes first. The
// 512-name figures compare hashed look-up with hashed look-up.

namespace {

// Every measured loop starts on a cache line. The loops are short, and where one happens
// to fall moved the set's figure for 16 names by a quarter between builds that changed
// nothing in it.
#define QZ_BENCH_ALIGNED __attribute__((aligned(64)))

const std::vector<std::string>& allNames()
{
    static const std::vector<std::string> list = [] {
        const char* stems[] = {"Health", "PhysicsComponent", "Position", "onCollision", "Level/Castle/Gate",
                               "SoundEmitter", "MaxVelocity", "AbstractGameplayComponent"};
        std::vector<std::string> result;
        for (int i = 0; i < 512; ++i)
        {
            std::string name = std::string(stems[i % 8]) + "_" + std::to_string(i * 7919);
            if (i % 3 == 0)
                name += "_Extended";
            result.push_back(name);
        }
        return result;
    }();
    return list;
}

std::vector<std::string> names(const benchmark::State& state)
{
    const auto& all = allNames();
    return std::vector<std::string>(all.begin(), all.begin() + state.range(0));
}

std::vector<const char*> texts(const std::vector<std::string>& names)
{
    std::vector<const char*> result;
    for (const std::string& name : names)
        result.push_back(name.c_str());
    return result;
}

QZ_BENCH_ALIGNED void BM_UnorderedSetLookup(benchmark::State& state)
{
    const std::vector<std::string> stored = names(state);
    std::unordered_set<std::string_view> set;
    for (const std::string& name : stored)
        set.insert(name);
    // Look-ups go through a copy of each text, as interning does.
    const std::vector<std::string> copies = names(state);
    const std::vector<const char*> keys = texts(copies);
    for (auto _ : state)
    {
        for (const char* key : keys)
        {
            auto found = set.find(std::string_view(key));
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_UnorderedSetLookup)->Arg(16)->Arg(512);

// A temporary DynamicString of a text already held elsewhere: intern (lock, look-up,
// count) and release (lock, uncount).
QZ_BENCH_ALIGNED void BM_InternExistingCounted(benchmark::State& state)
{
    std::vector<DynamicString> held;
    for (const std::string& name : names(state))
        held.emplace_back(name.c_str());
    const std::vector<std::string> copies = names(state);
    const std::vector<const char*> keys = texts(copies);
    for (auto _ : state)
    {
        for (const char* key : keys)
        {
            DynamicString s(key);
            benchmark::DoNotOptimize(s.getChars());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_InternExistingCounted)->Arg(16)->Arg(512);

// The interning look-up alone: the record is permanent, so intern takes the lock once
// and counts nothing, and the release is lock-free.
QZ_BENCH_ALIGNED void BM_InternExistingPermanent(benchmark::State& state)
{
    std::vector<std::string> copies;
    for (const std::string& name : names(state))
        copies.push_back(name + "#static");
    std::vector<DynamicString> held;
    for (const std::string& copy : copies)
        held.push_back(DynamicString::constructStatic(copy.c_str()));
    const std::vector<const char*> keys = texts(copies);
    for (auto _ : state)
    {
        for (const char* key : keys)
        {
            DynamicString s(key);
            benchmark::DoNotOptimize(s.getChars());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_InternExistingPermanent)->Arg(16)->Arg(512);

QZ_BENCH_ALIGNED void copyAll(benchmark::State& state, const std::vector<DynamicString>& strings)
{
    for (auto _ : state)
    {
        for (const DynamicString& source : strings)
        {
            DynamicString copy(source);
            benchmark::DoNotOptimize(copy.getChars());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * strings.size()));
}

// Copying a permanent string: no lock, no count.
QZ_BENCH_ALIGNED void BM_CopyPermanent(benchmark::State& state)
{
    std::vector<DynamicString> strings;
    for (const std::string& name : names(state))
        strings.push_back(DynamicString::constructStatic((name + "#static").c_str()));
    copyAll(state, strings);
}
BENCHMARK(BM_CopyPermanent)->Arg(16)->Arg(512);

// Copying a counted string: lock and count on copy, lock and uncount on release.
QZ_BENCH_ALIGNED void BM_CopyCounted(benchmark::State& state)
{
    std::vector<DynamicString> strings;
    for (const std::string& name : names(state))
        strings.emplace_back((name + "#counted").c_str());
    copyAll(state, strings);
}
BENCHMARK(BM_CopyCounted)->Arg(16)->Arg(512);

} // namespace
