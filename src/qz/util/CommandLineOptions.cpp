#include "qz/util/CommandLineOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

namespace qz::util {

using qz::string::DynamicString;

struct CommandLineOptions::Table
{
    qz::container::Vector<CommandLineOption> options;
    std::int32_t lastFound = -1;
    bool errorRecorded = false;
    DynamicString errorMessage;
};

namespace {

bool isTrimmedBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimToken(std::string_view token)
{
    while (!token.empty() && isTrimmedBlank(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && isTrimmedBlank(token.back()))
        token.remove_suffix(1);
    while (!token.empty() && token.front() == '"')
        token.remove_prefix(1);
    while (!token.empty() && token.back() == '"')
        token.remove_suffix(1);
    return token;
}

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string_view withoutMinus(std::string_view text)
{
    return !text.empty() && text.front() == '-' ? text.substr(1) : text;
}

} // namespace

CommandLineOptions::CommandLineOptions() : m_table(std::make_unique<Table>())
{
}

CommandLineOptions::~CommandLineOptions() = default;

CommandLineOptions::CommandLineOptions(const CommandLineOptions& other)
    : m_table(std::make_unique<Table>(*other.m_table))
{
}

CommandLineOptions& CommandLineOptions::operator=(const CommandLineOptions& other)
{
    if (this != &other)
        *m_table = *other.m_table;
    return *this;
}

void CommandLineOptions::recordError(const char* text, const char* subject, std::size_t subjectLength)
{
    if (m_table->errorRecorded)
        return;
    std::string message = text;
    message += '"';
    message.append(subject, subjectLength);
    message += "\")";
    m_table->errorRecorded = true;
    m_table->errorMessage = DynamicString(message.c_str());
}

void CommandLineOptions::parse(const char* text, std::uint32_t length)
{
    m_table = std::make_unique<Table>();
    if (text == nullptr)
        length = 0;
    const std::string_view line(text != nullptr ? text : "", length);

    // Cut at spaces outside double quotes; every cut ends a token, even an empty one.
    qz::container::Vector<std::string_view> tokens;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ' ' && !quoted) {
            tokens.pushBack(line.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < line.size())
        tokens.pushBack(line.substr(start));

    std::string pendingName;
    bool pending = false;
    for (const std::string_view raw : tokens) {
        if (raw.empty())
            continue;
        const std::string_view token = trimToken(raw);
        if (pending) {
            if (!pendingName.empty())
                m_table->options.pushBack({DynamicString(pendingName), true, DynamicString(token)});
            pending = false;
            pendingName.clear();
        } else if (token.size() >= 2 && token.front() == '-') {
            const std::string_view rest = token.substr(1);
            const std::size_t equals = rest.find('=');
            if (equals != std::string_view::npos)
                m_table->options.pushBack(
                    {DynamicString(rest.substr(0, equals)), true, DynamicString(rest.substr(equals + 1))});
            else
                m_table->options.pushBack({DynamicString(rest), false, DynamicString()});
        } else if (token.size() >= 2 && token.front() == '+') {
            pendingName.assign(token.substr(1));
            pending = true;
        } else {
            recordError("Invalid command line option given. (See command line near parameter ", token.data(),
                        token.size());
        }
    }
    if (pending)
        recordError("The command line option should be followed by a value. (See command line near parameter ",
                    pendingName.data(), pendingName.size());
}

void CommandLineOptions::parseArguments(int count, const char* const* arguments)
{
    std::string line;
    for (int i = 1; i < count && arguments != nullptr; ++i) {
        const char* word = arguments[i] != nullptr ? arguments[i] : "";
        if (i > 1)
            line += ' ';
        if (std::strpbrk(word, " \t\r\n") != nullptr) {
            line += '"';
            line += word;
            line += '"';
        } else {
            line += word;
        }
    }
    parse(line.c_str(), static_cast<std::uint32_t>(line.size()));
}

std::int32_t CommandLineOptions::findOption(const DynamicString& name)
{
    const qz::container::Vector<CommandLineOption>& options = m_table->options;
    const std::int32_t last = m_table->lastFound;
    if (last != -1) {
        if (options[static_cast<std::uint32_t>(last)].name == name)
            return last;
        if (static_cast<std::uint32_t>(last) + 1 < options.size() &&
            options[static_cast<std::uint32_t>(last) + 1].name == name) {
            m_table->lastFound = last + 1;
            return last + 1;
        }
    }
    for (std::uint32_t i = 0; i < options.size(); ++i) {
        if (options[i].name == name) {
            m_table->lastFound = static_cast<std::int32_t>(i);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool CommandLineOptions::hasValue(const DynamicString& name)
{
    const std::int32_t index = findOption(name);
    return index != -1 && m_table->options[static_cast<std::uint32_t>(index)].hasValue;
}

DynamicString CommandLineOptions::getValue(const DynamicString& name)
{
    const std::int32_t index = findOption(name);
    return index != -1 ? m_table->options[static_cast<std::uint32_t>(index)].value : DynamicString();
}

bool CommandLineOptions::getIntValue(const DynamicString& name, std::int32_t& value)
{
    if (!hasValue(name))
        return false;
    const DynamicString text = getValue(name);
    if (!isDigits(withoutMinus(text.toStringView())))
        return false;
    errno = 0;
    const long long parsed = std::strtoll(text.getChars(), nullptr, 10);
    if (errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool CommandLineOptions::getBoolValue(const DynamicString& name, bool& value)
{
    if (!hasValue(name))
        return false;
    const DynamicString text = getValue(name);
    if (strcasecmp(text.getChars(), "true") == 0) {
        value = true;
        return true;
    }
    if (strcasecmp(text.getChars(), "false") == 0) {
        value = false;
        return true;
    }
    return false;
}

bool CommandLineOptions::getFloatValue(const DynamicString& name, float& value)
{
    if (!hasValue(name))
        return false;
    const DynamicString text = getValue(name);
    std::string_view number = withoutMinus(text.toStringView());
    if (!number.empty() && number.back() == 'f')
        number.remove_suffix(1);
    const std::size_t dot = number.find('.');
    const bool valid = dot == std::string_view::npos
                           ? isDigits(number)
                           : isDigits(number.substr(0, dot)) && isDigits(number.substr(dot + 1));
    if (!valid)
        return false;
    value = std::strtof(text.getChars(), nullptr);
    return true;
}

std::uint32_t CommandLineOptions::getOptionCount() const
{
    return m_table->options.size();
}

const CommandLineOption& CommandLineOptions::getOption(std::uint32_t index) const
{
    return m_table->options[index];
}

bool CommandLineOptions::isErrorRecorded() const
{
    return m_table->errorRecorded;
}

const DynamicString& CommandLineOptions::getErrorMessage() const
{
    return m_table->errorMessage;
}

} // namespace qz::util
