#include "qz/memory/stats/DebugStatsDump.h"

#include "qz/memory/stats/DebugStats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace qz::memory::stats {

namespace {

std::unique_ptr<char[]> copyText(const std::string& text)
{
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

bool endsWithTenthsMark(const std::string& name)
{
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "X10") == 0;
}

/// Tenths for names ending in "X10", else thousands separated by commas. Computed in 64
/// bits so that the most negative integer formats too.
std::string formatNumber(const std::string& name, std::int32_t value)
{
    char text[32];
    const std::int64_t v = value;
    if (endsWithTenthsMark(name)) {
        const std::int64_t magnitude = v < 0 ? -v : v;
        std::snprintf(text, sizeof(text), "%s%lld.%01lld", v < 0 ? "-" : "", static_cast<long long>(magnitude / 10),
                      static_cast<long long>(magnitude % 10));
    } else if (v < 1000) {
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(v));
    } else if (v < 1000000) {
        std::snprintf(text, sizeof(text), "%lld,%03lld", static_cast<long long>(v / 1000),
                      static_cast<long long>(v % 1000));
    } else {
        std::snprintf(text, sizeof(text), "%lld,%03lld,%03lld", static_cast<long long>(v / 1000000),
                      static_cast<long long>((v / 1000) % 1000), static_cast<long long>(v % 1000));
    }
    return text;
}

std::vector<std::string> splitPath(const std::string& name)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    for (std::size_t found; (found = name.find("::", start)) != std::string::npos; start = found + 2)
        components.push_back(name.substr(start, found - start));
    components.push_back(name.substr(start));
    return components;
}

bool isSelected(const std::string& name, const char* filter, std::int32_t matchMode)
{
    if (filter == nullptr || filter[0] == '\0')
        return true;
    if (matchMode == 1)
        return name == filter;
    if (matchMode == 0)
        return name.compare(0, std::strlen(filter), filter) == 0;
    return false;
}

void writeValue(std::string& out, const DebugStats::Value& value)
{
    if (value.kind == DebugStats::arrayKind) {
        out += "[Array] " + value.name + "\r\n{\r\n";
        for (std::int32_t i = 0; i < value.count; ++i)
            out += "[" + std::to_string(i) + "] = " + std::to_string(value.data[i]) + "\r\n";
        out += "}\r\n";
    } else {
        out += value.name + " = " + formatNumber(value.name, *value.data) + "\r\n";
    }
}

} // namespace

std::unique_ptr<char[]> dumpDebugStats(const DebugStats& stats, const char* filter, std::int32_t matchMode,
                                       bool flat)
{
    std::vector<DebugStats::Scope> scopes = stats.getScopes();
    std::erase_if(scopes, [&](const DebugStats::Scope& scope) { return !isSelected(scope.name, filter, matchMode); });
    std::stable_sort(scopes.begin(), scopes.end(),
                     [](const DebugStats::Scope& a, const DebugStats::Scope& b) { return a.name < b.name; });

    std::string out;
    std::vector<std::string> open;
    const auto closeTo = [&](std::size_t level) {
        while (open.size() > level) {
            open.pop_back();
            if (!flat)
                out += "}\r\n";
        }
    };
    for (const DebugStats::Scope& scope : scopes) {
        const std::vector<std::string> components = splitPath(scope.name);
        closeTo(std::min(open.size(), components.size()));
        std::size_t same = 0;
        while (same < open.size() && open[same] == components[same])
            ++same;
        closeTo(same);
        for (std::size_t i = open.size(); i < components.size(); ++i) {
            open.push_back(components[i]);
            if (!flat)
                out += components[i] + "::\r\n{\r\n";
        }
        for (const DebugStats::Value& value : scope.values)
            writeValue(out, value);
    }
    closeTo(0);
    return copyText(out);
}

std::unique_ptr<char[]> dumpDebugStats(const char* filter, std::int32_t matchMode, bool flat)
{
    return dumpDebugStats(DebugStats::getInstance(), filter, matchMode, flat);
}

std::unique_ptr<char[]> getDebugStatsValueText(const DebugStats& stats, const char* scope, const char* value)
{
    const std::string valueName = value != nullptr ? value : "";
    std::int32_t number = 0;
    for (const DebugStats::Scope& candidate : stats.getScopes()) {
        if (candidate.name != (scope != nullptr ? scope : ""))
            continue;
        for (const DebugStats::Value& entry : candidate.values) {
            if (entry.name == valueName) {
                number = entry.count > 0 ? entry.data[0] : 0;
                break;
            }
        }
        break;
    }
    return copyText(valueName + " = " + std::to_string(number));
}

std::unique_ptr<char[]> getDebugStatsValueText(const char* scope, const char* value)
{
    return getDebugStatsValueText(DebugStats::getInstance(), scope, value);
}

} // namespace qz::memory::stats
