#pragma once

namespace qz::sys {
class ILogger;
}

namespace qz::script {

/// The log that the script layer writes its diagnostics to. The application sets it at
/// start-up; until then, diagnostics go to the standard error stream.
class ScriptLog
{
public:
    static qz::sys::ILogger* getLogger();
    /// Not owned; null goes back to the standard error stream.
    static void setLogger(qz::sys::ILogger* logger);

    static void error(const char* source, const char* text1, const char* text2 = nullptr,
                      const char* text3 = nullptr, const char* text4 = nullptr);
    static void warning(const char* source, const char* text1, const char* text2 = nullptr,
                        const char* text3 = nullptr, const char* text4 = nullptr);
};

} // namespace qz::script
