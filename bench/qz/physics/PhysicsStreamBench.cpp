#include "qz/physics/InternalInputStream.h"
#include "qz/physics/MemoryOutputStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// The physics library pulls cooked meshes through the input adapter in small reads (headers,
// then vertex and index runs) and the cooker pushes its output through the output adapter.
// Both are measured against plain memcpy of the same chunks.

namespace {

constexpr std::uint32_t TOTAL = 64 * 1024;

void BM_PhysicsInternalInputStreamRead(benchmark::State& state)
{
    const std::vector<std::uint8_t> source(TOTAL, 7);
    std::vector<std::uint8_t> target(TOTAL);
    const auto chunk = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        qz::physics::InternalInputStream input(source.data(), TOTAL);
        std::uint8_t* out = target.data();
        while (std::uint32_t n = input.read(out, chunk)) {
            out += n;
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * TOTAL);
}
BENCHMARK(BM_PhysicsInternalInputStreamRead)->Arg(12)->Arg(256);

void BM_PhysicsInputBaselineMemcpy(benchmark::State& state)
{
    const std::vector<std::uint8_t> source(TOTAL, 7);
    std::vector<std::uint8_t> target(TOTAL);
    const auto chunk = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        for (std::uint32_t at = 0; at < TOTAL; at += chunk) {
            const std::uint32_t n = TOTAL - at < chunk ? TOTAL - at : chunk;
            std::memcpy(target.data() + at, source.data() + at, n);
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * TOTAL);
}
BENCHMARK(BM_PhysicsInputBaselineMemcpy)->Arg(12)->Arg(256);

void BM_PhysicsMemoryOutputStreamWrite(benchmark::State& state)
{
    const std::vector<std::uint8_t> source(TOTAL, 7);
    const auto chunk = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        qz::physics::MemoryOutputStream output;
        for (std::uint32_t at = 0; at < TOTAL; at += chunk) {
            output.write(source.data() + at, TOTAL - at < chunk ? TOTAL - at : chunk);
        }
        benchmark::DoNotOptimize(output.getBuffer().getData());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * TOTAL);
}
BENCHMARK(BM_PhysicsMemoryOutputStreamWrite)->Arg(12)->Arg(256);

void BM_PhysicsOutputBaselineVector(benchmark::State& state)
{
    const std::vector<std::uint8_t> source(TOTAL, 7);
    const auto chunk = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::uint8_t> output;
        for (std::uint32_t at = 0; at < TOTAL; at += chunk) {
            const std::uint32_t n = TOTAL - at < chunk ? TOTAL - at : chunk;
            output.insert(output.end(), source.data() + at, source.data() + at + n);
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * TOTAL);
}
BENCHMARK(BM_PhysicsOutputBaselineVector)->Arg(12)->Arg(256);

} // namespace
