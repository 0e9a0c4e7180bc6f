#include "qz/game/ErrorPrinter.h"

#include <cstdio>

namespace qz::game {

void ErrorPrinter::onWarning(const char* text)
{
    std::printf("WARNING: %s\r\n", text != nullptr ? text : "");
}

void ErrorPrinter::onError(const char* text)
{
    std::printf("ERROR: %s\r\n", text != nullptr ? text : "");
}

void ErrorPrinter::onErrorAtLine(const char* text, int lineNumber)
{
    std::printf("ERROR: %s (at line %d)\r\n", text != nullptr ? text : "", lineNumber);
}

} // namespace qz::game
