#include "qz/file/FileManager.h"
#include "qz/file/package/SecurityCheckingMultiFilePackage.h"

#include "../../../tests/qz/file/MemoryFilePackage.h"

#include <benchmark/benchmark.h>

#include <cstring>

// One read through the file manager and the package aggregate, answered by the last of
// eight packages, against asking that package directly: what the manager's queue check
// and the walk over the packages cost on top of the read itself.

namespace {

using qz::string::DynamicString;

/// Answers one name with 64 bytes and nothing else.
class OneFilePackage : public qz::file::test::MemoryFilePackage
{
public:
    explicit OneFilePackage(const char* name) : m_name(name) {}
    qz::file::FileReadResult readFile(const DynamicString& name) override
    {
        if (name != m_name)
            return qz::file::FileReadResult();
        qz::file::FileReadResult result;
        result.buffer = qz::file::createFileBuffer(64);
        std::memset(result.buffer.getData(), 1, 64);
        result.size = 64;
        return result;
    }

private:
    DynamicString m_name;
};

void ReadThroughManagerFromLastOfEight(benchmark::State& state)
{
    qz::file::FileManager manager;
    auto* aggregate = new qz::file::package::SecurityCheckingMultiFilePackage;
    for (int i = 0; i < 7; ++i)
        aggregate->addPackage(new OneFilePackage("other"), false);
    aggregate->addPackage(new OneFilePackage("data/wanted.bin"), false);
    manager.addPackage(aggregate);
    const DynamicString name("data/wanted.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.readFile(name).getData());
}
BENCHMARK(ReadThroughManagerFromLastOfEight);

// Baseline: the answering package asked directly.
void ReadFromPackageDirectly(benchmark::State& state)
{
    OneFilePackage package("data/wanted.bin");
    const DynamicString name("data/wanted.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize(package.readFile(name).getData());
}
BENCHMARK(ReadFromPackageDirectly);

} // namespace
