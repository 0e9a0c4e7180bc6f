#pragma once

#include "qz/util/IOptionsFileModifierErrorListener.h"

namespace qz::game {

/// Prints the problems an options file reports to standard output, one line each:
/// "WARNING: text", "ERROR: text" and "ERROR: text (at line n)" (the options tool's
/// listener).
class ErrorPrinter : public qz::util::IOptionsFileModifierErrorListener
{
public:
    void onWarning(const char* text) override;
    void onError(const char* text) override;
    void onErrorAtLine(const char* text, int lineNumber) override;
};

} // namespace qz::game
