// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/ArchiveFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/ArchiveFuzz
//   /tmp/ArchiveFuzz -max_total_time=180 -max_len=8192 /tmp/archive-corpus
// The bytes are written to a file under a private folder in /tmp and opened as a package
// archive; every entry is read directly, then again through the file manager's read queue,
// and the whole file's checksum is taken.
#include "qz/file/FileManager.h"
#include "qz/file/ReadRequest.h"
#include "qz/file/package/MysteryFilePackage.h"
#include "qz/string/DynamicString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void ignoreError(const char*) {}

const std::string& archivePath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/qzfuzz-archive-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp") + "/fuzz.qzq";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(archivePath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    auto* archive = new qz::file::package::MysteryFilePackage(archivePath().c_str(), true, &ignoreError);
    qz::container::Vector<qz::string::DynamicString> names;
    archive->appendFileNames(names);
    for (const qz::string::DynamicString& name : names)
        archive->readFile(name);
    archive->computeArchiveChecksum();

    qz::file::FileManager manager;
    manager.addPackage(archive);
    std::vector<qz::file::ReadRequest> requests;
    for (const qz::string::DynamicString& name : names)
        requests.push_back(qz::file::ReadRequest{name, nullptr, 0, static_cast<std::int32_t>(requests.size() % 3)});
    manager.sortByArchiveOrder(requests.data(), static_cast<std::uint32_t>(requests.size()));
    manager.enableQueue(requests.data(), static_cast<std::uint32_t>(requests.size()));
    for (const qz::file::ReadRequest& request : requests)
        manager.readFile(request.name);
    manager.disableQueue();
    return 0;
}
