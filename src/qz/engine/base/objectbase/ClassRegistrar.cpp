#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::objectbase {

ScriptNamespace::ScriptNamespace(const char* dottedName)
{
    static const char EMPTY[] = "";
    int partCount = 0;
    int length = 0;
    const char* source = dottedName != nullptr ? dottedName : EMPTY;
    bool partStarted = false;
    for (; source[length] != '\0' && length < MAX_LENGTH; ++length)
    {
        const char c = source[length];
        if (c == '.')
        {
            m_text[length] = '\0';
            partStarted = false;
            continue;
        }
        m_text[length] = c;
        if (!partStarted)
        {
            if (partCount == MAX_PARTS)
                break;
            m_parts[partCount++] = m_text + length;
            partStarted = true;
        }
    }
    m_text[length] = '\0';
    m_parts[partCount] = EMPTY;
}

} // namespace qz::engine::base::objectbase
