#include "qz/file/ReadRequest.h"

#include <algorithm>

namespace qz::file {

void sortByOrderKeyAndOffset(ReadRequest* requests, std::uint32_t count)
{
    if (requests == nullptr || count < 2)
        return;
    std::stable_sort(requests, requests + count, [](const ReadRequest& a, const ReadRequest& b) {
        if (a.orderKey != b.orderKey)
            return a.orderKey > b.orderKey;
        return a.archiveOffset < b.archiveOffset;
    });
}

} // namespace qz::file
