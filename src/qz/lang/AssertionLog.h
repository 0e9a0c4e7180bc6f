#pragma once

namespace qz::lang {

/// Handles a failed assertion. Before assertion handling is set up it only pumps the
/// thread's pending window messages; under log-asserts it appends
/// "Assertion failed: %s (%s, %d)\n" and the calling thread's stack trace to the
/// assertion log.
void assertionFailed(const char* expression, const char* file, int line);

/// Opens the assertion log for appending, writes the formatted text and closes it;
/// nothing when the log cannot be opened.
void appendToAssertLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The assertion log's file name, "log/assert.log" until start-up sets another.
void setAssertLogFileName(const char* fileName);
const char* getAssertLogFileName();

/// The asserts-set-up switch (start-up's "logAsserts" option turns it on).
void setAssertsSetUp(bool on);
bool isAssertsSetUp();

/// The log-asserts switch (start-up's "logAsserts" option turns it on).
void setLogAsserts(bool on);
bool isLogAsserts();

} // namespace qz::lang
