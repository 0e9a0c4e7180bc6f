#pragma once

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::streambase {

/// Writes a stream diagnostic as a warning to the logger, or to the standard error
/// stream when the stream was given none.
void logStreamWarning(qz::sys::ILogger* logger, const char* source, const char* text1,
                      const char* text2 = nullptr, const char* text3 = nullptr,
                      const char* text4 = nullptr, const char* text5 = nullptr);

} // namespace qz::engine::base::streambase
