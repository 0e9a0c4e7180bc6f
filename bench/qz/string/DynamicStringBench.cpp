#include "qz/BenchRatio.h"
#include "qz/string/DynamicString.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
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

// --- Each goal on one line: interning against the standard set in the same run.

/// The names of a ratio benchmark: range(0) names, range(1) 0 for the mixed names above,
/// 1 for numbered ones ("Crate_0000", "Crate_0001", ...), which differ only in characters
/// the sampled string hash does not look at.
std::vector<std::string> ratioNames(const benchmark::State& state)
{
    if (state.range(1) == 0)
        return names(state);
    std::vector<std::string> result;
    for (int i = 0; i < state.range(0); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Crate_%04d", i);
        result.push_back(name);
    }
    return result;
}

/// Interns every key rounds times, against as many look-ups in a standard set of the same
/// texts: "x_set" is interning's time over the set's (goal: at most 1.5).
void internAgainstSet(benchmark::State& state, const std::vector<std::string>& stored,
                      const std::vector<const char*>& keys)
{
    std::unordered_set<std::string_view> set;
    for (const std::string& name : stored)
        set.insert(name);
    const std::size_t rounds = 4096 / keys.size() + 1;
    qz::bench::measureAgainst(
        state, "x_set",
        [&] {
            for (std::size_t round = 0; round < rounds; ++round)
            {
                for (const char* key : keys)
                {
                    DynamicString s(key);
                    benchmark::DoNotOptimize(s.getChars());
                }
            }
        },
        [&] {
            for (std::size_t round = 0; round < rounds; ++round)
            {
                for (const char* key : keys)
                {
                    auto found = set.find(std::string_view(key));
                    benchmark::DoNotOptimize(found);
                }
            }
        });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rounds * keys.size()));
}

// Interning texts whose counted records exist: lock, look-up, count; release: lock, uncount.
QZ_BENCH_ALIGNED void BM_InternCountedVsUnorderedSet(benchmark::State& state)
{
    const std::vector<std::string> stored = ratioNames(state);
    std::vector<DynamicString> held;
    for (const std::string& name : stored)
        held.emplace_back(name.c_str());
    const std::vector<std::string> copies = ratioNames(state);
    internAgainstSet(state, stored, texts(copies));
}
BENCHMARK(BM_InternCountedVsUnorderedSet)->Args({16, 0})->Args({512, 0})->Args({1000, 1})->UseManualTime();

// Interning texts whose records are permanent: found without the lock, nothing counted.
QZ_BENCH_ALIGNED void BM_InternPermanentVsUnorderedSet(benchmark::State& state)
{
    std::vector<std::string> stored;
    for (const std::string& name : ratioNames(state))
        stored.push_back(name + "#static");
    std::vector<DynamicString> held;
    for (const std::string& name : stored)
        held.push_back(DynamicString::constructStatic(name.c_str()));
    const std::vector<std::string> copies = stored;
    internAgainstSet(state, stored, texts(copies));
}
BENCHMARK(BM_InternPermanentVsUnorderedSet)->Args({16, 0})->Args({512, 0})->Args({1000, 1})->UseManualTime();

/// Seconds that threadCount threads take to intern (and release) every key rounds times each.
double internOnThreads(int threadCount, const std::vector<const char*>& keys, std::size_t rounds)
{
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&keys, rounds] {
            for (std::size_t round = 0; round < rounds; ++round)
            {
                for (const char* key : keys)
                {
                    DynamicString s(key);
                    benchmark::DoNotOptimize(s.getChars());
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same 512 names interned on one thread and on sixteen at once, each thread doing the
// one thread's work: "x_one_thread" is the sixteen threads' throughput over the one
// thread's (goal: at least 1). range(0) 0 for counted records, 1 for permanent ones.
QZ_BENCH_ALIGNED void BM_InternOnSixteenThreadsVsOne(benchmark::State& state)
{
    const bool permanent = state.range(0) != 0;
    std::vector<std::string> stored;
    for (const std::string& name : allNames())
        stored.push_back(name + (permanent ? "#static" : "#counted"));
    std::vector<DynamicString> held;
    for (const std::string& name : stored)
        held.push_back(permanent ? DynamicString::constructStatic(name.c_str()) : DynamicString(name.c_str()));
    const std::vector<const char*> keys = texts(stored);
    constexpr std::size_t rounds = 200;
    double one = 0.0;
    double sixteen = 0.0;
    for (auto _ : state)
    {
        one += internOnThreads(1, keys, rounds);
        const double pass = internOnThreads(16, keys, rounds);
        sixteen += pass;
        state.SetIterationTime(pass);
    }
    // Sixteen threads do sixteen times the work.
    state.counters["x_one_thread"] = 16.0 * one / sixteen;
}
BENCHMARK(BM_InternOnSixteenThreadsVsOne)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
