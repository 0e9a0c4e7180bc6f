#include "qz/file/FileManager.h"
#include "qz/file/ReadRequest.h"
#include "qz/file/package/CustomizableStandardFilePackage.h"
#include "qz/file/package/MysteryFilePackage.h"
#include "qz/sys/file/BasePath.h"

#include "../../../tests/qz/file/package/ArchiveWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Reading 2,000 files of 1-16 KiB through the file manager: from one archive in storage
// order, with the read queue, in random order, and the same files as loose files. The
// baseline is the plain system read of each loose file (open, pread, close). The files
// are made at start-up in a temporary folder that is removed at exit; the page cache is
// warm after the first pass, so the figures compare the read paths, not the disk.

namespace {

using qz::file::FileManager;
using qz::file::ReadRequest;
using qz::string::DynamicString;

constexpr int fileCount = 2000;

struct Fixture
{
    std::string folder;
    std::vector<std::string> names;
    std::vector<DynamicString> interned;
    std::vector<std::size_t> randomOrder;

    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qzarchivebenchXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern + "/";
        std::mt19937 random(7);
        std::vector<qz::file::test::ArchiveFile> files;
        for (int i = 0; i < fileCount; ++i) {
            const std::size_t size = 1024 + random() % (15 * 1024 + 1);
            std::string data(size, '\0');
            for (char& c : data)
                c = static_cast<char>(random());
            names.push_back("data/f" + std::to_string(i / 100) + "/" + std::to_string(i) + ".bin");
            std::filesystem::create_directories(folder + "loose/data/f" + std::to_string(i / 100));
            std::ofstream(folder + "loose/" + names.back(), std::ios::binary) << data;
            files.push_back({names.back(), std::move(data)});
        }
        std::ofstream(folder + "bench.qzq", std::ios::binary) << qz::file::test::ArchiveWriter::write(files);
        for (const std::string& name : names)
            interned.emplace_back(name.c_str());
        for (std::size_t i = 0; i < names.size(); ++i)
            randomOrder.push_back(i);
        std::shuffle(randomOrder.begin(), randomOrder.end(), random);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

std::unique_ptr<FileManager> archiveManager()
{
    auto manager = std::make_unique<FileManager>();
    manager->addPackage(new qz::file::package::MysteryFilePackage((fixture().folder + "bench.qzq").c_str(), false,
                                                                   nullptr));
    return manager;
}

void readAll(benchmark::State& state, FileManager& manager, const std::vector<std::size_t>* order)
{
    const Fixture& f = fixture();
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < f.interned.size(); ++i) {
        const qz::file::FileReadResult result = manager.readFile(f.interned[order != nullptr ? (*order)[i] : i]);
        benchmark::DoNotOptimize(result.getData());
        bytes += result.size;
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}

void ArchiveStorageOrder(benchmark::State& state)
{
    auto manager = archiveManager();
    for (auto _ : state)
        readAll(state, *manager, nullptr);
}
BENCHMARK(ArchiveStorageOrder)->Unit(benchmark::kMillisecond);

void ArchiveStorageOrderQueued(benchmark::State& state)
{
    auto manager = archiveManager();
    std::vector<ReadRequest> requests;
    for (const DynamicString& name : fixture().interned)
        requests.push_back(ReadRequest{name, nullptr, 0, 0});
    manager->sortByArchiveOrder(requests.data(), static_cast<std::uint32_t>(requests.size()));
    for (auto _ : state) {
        manager->enableQueue(requests.data(), static_cast<std::uint32_t>(requests.size()));
        readAll(state, *manager, nullptr);
        manager->disableQueue();
    }
}
BENCHMARK(ArchiveStorageOrderQueued)->Unit(benchmark::kMillisecond);

void ArchiveRandomOrder(benchmark::State& state)
{
    auto manager = archiveManager();
    for (auto _ : state)
        readAll(state, *manager, &fixture().randomOrder);
}
BENCHMARK(ArchiveRandomOrder)->Unit(benchmark::kMillisecond);

void LooseFiles(benchmark::State& state)
{
    FileManager manager;
    const std::string base = qz::sys::file::getBasePath();
    qz::sys::file::setBasePath(fixture().folder.c_str());
    manager.addPackage(new qz::file::package::CustomizableStandardFilePackage("loose/", {}));
    for (auto _ : state)
        readAll(state, manager, nullptr);
    qz::sys::file::setBasePath(base.c_str());
}
BENCHMARK(LooseFiles)->Unit(benchmark::kMillisecond);

// Baseline: the system calls alone, into one reused buffer.
void LooseFilesPlainPread(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::vector<char> buffer(16 * 1024);
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            const int file = ::open((f.folder + "loose/" + name).c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::pread(file, buffer.data(), buffer.size(), 0));
            ::close(file);
        }
    }
}
BENCHMARK(LooseFilesPlainPread)->Unit(benchmark::kMillisecond);

} // namespace
