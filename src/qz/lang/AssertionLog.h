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

/// Appends a crash or abort report to the assertion log from a signal handler or a
/// thread that must not hang: nothing is allocated and no stdio is used. It waits a
/// short time for another writer to finish its entry, then writes anyway, through a
/// descriptor of its own. Nothing is written when the log cannot be opened.
class CrashLogAppender
{
public:
    CrashLogAppender();
    ~CrashLogAppender();
    CrashLogAppender(const CrashLogAppender&) = delete;
    CrashLogAppender& operator=(const CrashLogAppender&) = delete;

    void write(const char* text) const;
    /// The open log, for writers that take a descriptor; negative when it is not open.
    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
    bool locked_ = false;
};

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
