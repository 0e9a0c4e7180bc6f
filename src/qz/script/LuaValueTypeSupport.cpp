#include "qz/script/LuaValueTypeSupport.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <ostream>

namespace qz::script {

namespace {

/// The decimals one rounded component is printed with: at most five below 1, one fewer for
/// each further digit before the point, and no trailing zeros.
int componentDecimals(float rounded, char (&buffer)[512])
{
    const float magnitude = std::fabs(rounded);
    int decimals = magnitude >= 10000.0f ? 0
                   : magnitude >= 1000.0f ? 1
                   : magnitude >= 100.0f  ? 2
                   : magnitude >= 10.0f   ? 3
                   : magnitude >= 1.0f    ? 4
                                          : 5;
    while (decimals > 0)
    {
        const int length = std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(rounded));
        if (length <= 0 || buffer[length - 1] != '0')
            break;
        --decimals;
    }
    return decimals;
}

} // namespace

void addValueConstructor(lua_State* L, ScriptClass& scriptClass, ConstructorCheck check,
                         ConstructorFunction construct)
{
    scriptClass.pushClassTable(L);
    addConstructorOverload(L, scriptClass.getClassName(), check, construct, 0);
}

void writeComponentsText(std::ostream& out, const char* name, const float* components, int count,
                         std::size_t limit)
{
    // Room for a name and four components of the widest float ("-340282...0", 40 characters).
    char text[512];
    char scratch[512];
    int length = std::snprintf(text, sizeof(text), "%s(", name);
    for (int i = 0; i < count && length >= 0 && static_cast<std::size_t>(length) < sizeof(text); ++i)
    {
        const double component = static_cast<double>(components[i]);
        const float rounded = static_cast<float>(std::floor(component * 10000.0 + 0.5) * 0.0001);
        const int decimals = componentDecimals(rounded, scratch);
        const int written = std::snprintf(text + length, sizeof(text) - static_cast<std::size_t>(length), "%s%.*f",
                                          i == 0 ? "" : ", ", decimals, static_cast<double>(rounded));
        length = written < 0 ? -1 : length + written;
    }
    if (length < 0 || static_cast<std::size_t>(length) + 1 >= sizeof(text))
        return;
    text[length++] = ')';
    out.write(text, static_cast<std::streamsize>(static_cast<std::size_t>(length) < limit ? length : limit));
}

bool readNumberArgument(lua_State* L, int index, float& out)
{
    return lua_isnumber(L, index) && luaToFloat(L, index, out);
}

} // namespace qz::script
