#include "platform/input/PnpQuery.h"

#include <cstddef>

namespace qz::platform::input {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// The number after marker: up to four hexadecimal digits, as "%4X" reads them (leading
/// blanks skipped); 0 when the marker is missing or no digit follows.
std::uint32_t numberAfter(const std::string& id, const char* marker)
{
    const std::size_t at = id.find(marker);
    if (at == std::string::npos) {
        return 0;
    }
    std::size_t pos = at + std::char_traits<char>::length(marker);
    while (pos < id.size() && (id[pos] == ' ' || id[pos] == '\t')) {
        ++pos;
    }
    std::uint32_t value = 0;
    int digits = 0;
    while (pos < id.size() && digits < 4) {
        const int digit = hexDigit(id[pos]);
        if (digit < 0) {
            break;
        }
        value = value * 16u + static_cast<std::uint32_t>(digit);
        ++digits;
        ++pos;
    }
    return value;
}

} // namespace

bool PnpQuery::isPadProduct(std::uint32_t productWord, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids) {
        if (id.find("IG_") == std::string::npos) {
            continue;
        }
        const std::uint32_t vendor = numberAfter(id, "VID_");
        const std::uint32_t product = numberAfter(id, "PID_");
        if (product * 65536u + vendor == productWord) {
            return true;
        }
    }
    return false;
}

} // namespace qz::platform::input
