#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <memory>

namespace qz::util {

/// One option of the command line: "-name", "-name=value" or "+name value".
struct CommandLineOption
{
    qz::string::DynamicString name;
    bool hasValue = false;
    qz::string::DynamicString value;
};

/// The program's command line as a table of named options with optional values. A
/// malformed command line does not stop the parse: the first problem is recorded as a
/// message and every valid option is still taken.
class CommandLineOptions
{
public:
    CommandLineOptions();
    ~CommandLineOptions();
    CommandLineOptions(const CommandLineOptions& other);
    CommandLineOptions& operator=(const CommandLineOptions& other);

    /// Replaces the table by the options of the text (the command line after the program).
    void parse(const char* text, std::uint32_t length);
    /// Joins the arguments after the program's path with single spaces and parses them. A
    /// word holding a blank is quoted first, so that it stays one value.
    void parseArguments(int count, const char* const* arguments);

    /// Index of the option, or -1. Lookups in command-line order cost one comparison each.
    std::int32_t findOption(const qz::string::DynamicString& name);
    bool hasOption(const qz::string::DynamicString& name) { return findOption(name) != -1; }
    /// False for an absent option.
    bool hasValue(const qz::string::DynamicString& name);
    /// The value; empty for an absent option.
    qz::string::DynamicString getValue(const qz::string::DynamicString& name);

    /// The value read as a decimal integer (digits with an optional leading '-'); false
    /// when the option has no value or the value does not read so.
    bool getIntValue(const qz::string::DynamicString& name, std::int32_t& value);
    /// "true" or "false", letters in any case.
    bool getBoolValue(const qz::string::DynamicString& name, bool& value);
    /// Digits with an optional leading '-', an optional '.' between digits and an optional
    /// final 'f'.
    bool getFloatValue(const qz::string::DynamicString& name, float& value);

    std::uint32_t getOptionCount() const;
    const CommandLineOption& getOption(std::uint32_t index) const;
    bool isErrorRecorded() const;
    const qz::string::DynamicString& getErrorMessage() const;

private:
    struct Table;
    /// Records the message when none is recorded yet.
    void recordError(const char* text, const char* subject, std::size_t subjectLength);

    std::unique_ptr<Table> m_table;
};

} // namespace qz::util
