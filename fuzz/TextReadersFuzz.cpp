// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/TextReadersFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/TextReadersFuzz
//   /tmp/TextReadersFuzz -max_total_time=180 -max_len=4096
// The first byte picks the reader: GUID text, the error-ignore list file, the secure expression
// list file or a multi-level filter string; the rest is the text (files go to a private folder
// under /tmp).
#include "FuzzSupport.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/SecureExpressionList.h"
#include "qz/engine/base/errortag/util/ErrorIgnoreDatabase.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/filtering/IFilterResourceFinder.h"
#include "qz/filtering/MultiLevelFilterString.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

using namespace qz::engine::base;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;

using qz::fuzz::SilentLogger;

/// Passes everything; chains as a fresh filter of its kind, or (odd) stands alone.
class PassFilter : public IWalkerThreadFilter
{
public:
    explicit PassFilter(bool standalone) : m_standalone(standalone) {}
    bool doesFilterAllow(qz::engine::base::objectbase::IObject*) const override { return true; }
    bool doesFilterAllowReport(treebase::IObjectTreeNode*) const override { return true; }
    bool doesFilterAllowChildren(treebase::IObjectTreeNode*) const override { return true; }
    bool isStandalone() const override { return m_standalone; }
    IWalkerThreadFilter* createChained(IWalkerThreadFilter*) const override { return new PassFilter(m_standalone); }

private:
    bool m_standalone;
};

/// Names starting with 'a' are resources, with 'b' tree nodes; every other name is missing.
class Finder : public qz::filtering::IFilterResourceFinder
{
public:
    IWalkerThreadFilter* findFilterByResourceName(const qz::string::DynamicString& name) override
    {
        return name.getChars()[0] == 'a' ? &m_standalone : nullptr;
    }
    IWalkerThreadFilter* findFilterByNodeName(const qz::string::DynamicString& name) override
    {
        return name.getChars()[0] == 'b' ? &m_chained : nullptr;
    }

private:
    PassFilter m_standalone{true};
    PassFilter m_chained{false};
};

const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/qzfuzz-text-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string base = made != nullptr ? made : "/tmp";
        mkdir((base + "/config").c_str(), 0700);
        mkdir((base + "/data").c_str(), 0700);
        mkdir((base + "/data/misc").c_str(), 0700);
        mkdir((base + "/data/misc/dev").c_str(), 0700);
        return base;
    }();
    return path;
}

void writeFile(const char* path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static SilentLogger logger;
    qz::script::ScriptLog::setLogger(&logger);
    const std::uint8_t choice = data[0];
    ++data;
    --size;
    const std::string text(reinterpret_cast<const char*>(data), size);

    switch (choice % 4)
    {
    case 0:
    {
        GUID guid;
        char buffer[GUID::TEXT_CAPACITY];
        if (GUID::parse(text.c_str(), guid))
        {
            guid.format(buffer, sizeof buffer);
            GUID again;
            if (!GUID::parse(buffer, again) || !(again == guid))
                std::abort();
        }
        // The four-text constructor on the text cut in quarters.
        const std::size_t quarter = text.size() / 4;
        const std::string t0 = text.substr(0, quarter), t1 = text.substr(quarter, quarter),
                          t2 = text.substr(2 * quarter, quarter), t3 = text.substr(3 * quarter);
        const GUID fromTexts(t0.c_str(), t1.c_str(), t2.c_str(), t3.c_str());
        fromTexts.format(buffer, choice % 7 + 1);
        break;
    }
    case 1:
    {
        errortag::util::ErrorIgnoreDatabase database;
        database.setBaseFolder(folder().c_str());
        database.setAnyGUID(GUID::fromRawWords(1, 2, 0x00110000u, 0x3300u));
        const std::int32_t list = choice / 4 % 3;
        writeFile(database.getListPath(list).getChars(), data, size);
        database.loadList(list);
        for (const auto& entry : database.getEntries(list))
            database.isIgnored(entry.guid, entry.tagId.getChars());
        break;
    }
    case 2:
    {
        SecureExpressionList list;
        list.setBaseFolder(folder().c_str());
        writeFile(list.getFilePath().getChars(), data, size);
        list.loadSecureLuaStrings();
        for (std::uint32_t i = 0; list.getEntry(i) != nullptr; ++i)
        {
        }
        break;
    }
    case 3:
    {
        Finder finder;
        std::unique_ptr<treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter> filter(
            qz::filtering::parseMultiLevelFilterString(text.c_str(), finder));
        filter->doesFilterAllow(nullptr);
        break;
    }
    }
    return 0;
}
