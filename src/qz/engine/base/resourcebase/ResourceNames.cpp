// The name checks of resource file names and of names the GUI accepts.

#include "qz/engine/base/resourcebase/ResourceManager.h"

namespace qz::engine::base::resourcebase {

bool isValidResourceFileName(const char* text, std::int32_t& index)
{
    if (text == nullptr)
        return true;
    bool afterAt = false;
    for (std::int32_t i = 0; text[i] != 0; ++i)
    {
        const char c = text[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/';
        if (c == '@')
            afterAt = true;
        else if (!plain && !((c == '[' || c == ']') && afterAt))
        {
            index = i;
            return false;
        }
    }
    return true;
}

bool isValidName(const qz::string::DynamicString& name)
{
    for (const char* c = name.getChars(); *c != 0; ++c)
    {
        const bool letterOrDigit = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!letterOrDigit && std::strchr("_-/.@[]", *c) == nullptr)
            return false;
    }
    return true;
}

} // namespace qz::engine::base::resourcebase
