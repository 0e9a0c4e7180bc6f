#include "qz/filtering/MultiLevelFilterString.h"

#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/filtering/IFilterResourceFinder.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"
#include "qz/string/StringConversions.h"

#include <string>
#include <string_view>
#include <vector>

namespace qz::filtering {

using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter;

namespace {

// The filtering module's operation that the editor's scripts reach this through.
constexpr const char* SOURCE = "qz::filtering::FilteringModule::Impl::parseNewMultiLevelFilterFromStringForReal";
constexpr std::string_view FILTER_EXTENSION = ".qzfilt";

/// Every part between separators, empty ones included: n separators give n + 1 parts.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

MultiLevelWalkerThreadFilter* parseMultiLevelFilterString(const char* text, IFilterResourceFinder& finder)
{
    auto* result = new MultiLevelWalkerThreadFilter();
    const std::string_view whole = text != nullptr ? std::string_view(text) : std::string_view();
    const std::string wholeText(whole);

    for (std::string_view entry : split(whole, '|'))
    {
        const std::vector<std::string_view> pair = split(entry, ',');
        if (pair.size() != 2)
        {
            qz::script::ScriptLog::warning(
                SOURCE, "Encountered a malformed multi-level-filter string. The malformed string was: ",
                wholeText.c_str());
            continue;
        }

        const std::string levelText(pair[0]);
        int level = 0;
        if (!qz::string::stringToInt(levelText.c_str(), level))
        {
            const std::string quoted = "\"" + levelText + "\"";
            qz::script::ScriptLog::warning(
                SOURCE, "Expected multi-level-filter entry pair to have a filter level number first, but the string ",
                quoted.c_str(), " is not an integer.");
            continue;
        }

        const std::string name(pair[1]);
        const std::string resourceName =
            name.find(FILTER_EXTENSION) != std::string::npos ? name : name + std::string(FILTER_EXTENSION);
        IWalkerThreadFilter* filter = finder.findFilterByResourceName(qz::string::DynamicString(resourceName.c_str()));
        if (filter == nullptr)
            filter = finder.findFilterByNodeName(qz::string::DynamicString(name.c_str()));
        if (filter == nullptr)
        {
            const std::string quoted = "\"" + name + "\".";
            qz::script::ScriptLog::warning(SOURCE,
                                           "Expected multi-level-filter entry pair to have a filter resource name as "
                                           "second pair, but failed to find the filter resource ",
                                           quoted.c_str());
            continue;
        }
        if (!result->addLevelFilter(filter, level))
        {
            // More levels than any filter has: the rest of the text is not read.
            qz::script::ScriptLog::warning(
                SOURCE, "Encountered a malformed multi-level-filter string. The malformed string was: ",
                wholeText.c_str());
            break;
        }
    }
    return result;
}

} // namespace qz::filtering
