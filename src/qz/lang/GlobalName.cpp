#include "qz/lang/GlobalName.h"

#include <cstring>

namespace qz::lang {

namespace {

char globalName[256] = {};

} // namespace

void setGlobalName(const char* text)
{
    if (text == nullptr) {
        return;
    }
    const std::size_t length = strnlen(text, sizeof(globalName));
    if (length >= 255) {
        return;
    }
    std::memcpy(globalName, text, length + 1);
}

const char* getGlobalName()
{
    return globalName;
}

} // namespace qz::lang
