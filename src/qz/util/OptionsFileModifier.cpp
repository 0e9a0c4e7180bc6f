#include "qz/util/OptionsFileModifier.h"

#include "qz/util/IOptionsFileModifierErrorListener.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace qz::util {

namespace {

enum class OptionType { Int, Float, String, Boolean };

struct KnownOption
{
    OptionType type;
    const char* module;
    const char* property;
    const char* defaultValue;
};

// "DistortionEnabled" has two rows; lookups take the first one found.
constexpr KnownOption knownOptions[] = {
    {OptionType::Int, "renderingModule", "ScreenWidth", "1280"},
    {OptionType::Int, "renderingModule", "ScreenHeight", "720"},
    {OptionType::String, "localeModule", "AudioLanguage", "\"en\""},
    {OptionType::String, "localeModule", "SubtitleLanguage", "\"en\""},
    {OptionType::String, "localeModule", "GuiLanguage", "\"en\""},
    {OptionType::String, "audioModule", "AudioLanguage", "\"english_us_/\""},
    {OptionType::Int, "renderingModule", "AntiAliasSamples", "1"},
    {OptionType::Boolean, "renderingModule", "PostProcessAntiAliasing", "false"},
    {OptionType::Boolean, "renderingModule", "DistortionEnabled", "true"},
    {OptionType::Int, "renderingModule", "RefreshRate", "0"},
    {OptionType::Int, "particleModule", "MinParticleEffectQuality", "100"},
    {OptionType::Int, "particleModule", "MaxParticleEffectQuality", "100"},
    {OptionType::Boolean, "renderingModule", "Windowed", "false"},
    {OptionType::Int, "renderingModule", "Anisotropy", "16"},
    {OptionType::Boolean, "renderingModule", "UseHalfResolutionTextures", "false"},
    {OptionType::Int, "renderingModule", "ColorTextureMipLevelDrop", "0"},
    {OptionType::Int, "renderingModule", "NormalTextureMipLevelDrop", "0"},
    {OptionType::Int, "renderingModule", "SpecularTextureMipLevelDrop", "0"},
    {OptionType::Boolean, "renderingModule", "DistortionEnabled", "true"},
    {OptionType::Boolean, "renderingModule", "ShowGlow", "true"},
    {OptionType::Boolean, "renderingModule", "EnableSway", "true"},
    {OptionType::Boolean, "renderingModule", "VSync", "true"},
    {OptionType::Int, "renderingModule", "ShaderQuality", "4"},
    {OptionType::Int, "renderingModule", "ResolutionReduction", "0"},
    {OptionType::Boolean, "renderingModule", "ManualStereoEnabled", "false"},
    {OptionType::Int, "renderingModule", "ManualStereoMode", "0"},
    {OptionType::Boolean, "renderingModule", "ManualStereoSwap", "false"},
    {OptionType::Boolean, "renderingModule", "ManualStereoNoStretch", "false"},
    {OptionType::Boolean, "gameBaseApplicationModule", "ShowSubtitles", "false"},
};

constexpr std::size_t saveBufferSize = 1048576;
// A line is only started while at least this much room is left in the buffer.
constexpr int lineReserve = 5000;
constexpr std::size_t maxStringValueLength = 2048;
constexpr std::string_view setOptionPrefix = "setOption(";

const KnownOption* findKnownOption(const char* module, const char* property)
{
    if (!module || !property)
        return nullptr;
    for (const KnownOption& option : knownOptions)
    {
        if (std::strcmp(option.module, module) == 0 && std::strcmp(option.property, property) == 0)
            return &option;
    }
    return nullptr;
}

const char* typeWord(OptionType type)
{
    switch (type)
    {
    case OptionType::Int: return "integer";
    case OptionType::Float: return "floating point";
    case OptionType::String: return "string";
    case OptionType::Boolean: return "boolean";
    }
    return "";
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct ReadResult
{
    bool cannotParse = false;
    bool loose = false;
};

// True when the text holds anything besides digits (and a leading '-', and '.' when allowed).
bool isSuspectNumber(const char* text, bool allowDot)
{
    for (const char* c = text; *c; ++c)
    {
        if (isDigit(*c) || (*c == '-' && c == text) || (allowDot && *c == '.'))
            continue;
        return true;
    }
    return false;
}

int readInt(const char* text, ReadResult& result)
{
    if (!*text)
    {
        result.loose = true;
        return 0;
    }
    const bool suspect = isSuspectNumber(text, false);
    // atoi of an out-of-range number is undefined: it saturates to the int range instead,
    // and says so.
    errno = 0;
    const long long wide = std::strtoll(text, nullptr, 10);
    const bool outOfRange = errno == ERANGE || wide > INT_MAX || wide < INT_MIN;
    const int value = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
    if (outOfRange)
        result.loose = true;
    if (suspect)
    {
        if (value != 0)
            result.loose = true;
        else
            result.cannotParse = true;
    }
    return value;
}

float readFloat(const char* text, ReadResult& result)
{
    if (!*text)
    {
        result.loose = true;
        return 0.0f;
    }
    const bool suspect = isSuspectNumber(text, true);
    const double value = std::strtod(text, nullptr);
    if (suspect)
    {
        if (value != 0.0)
            result.loose = true;
        else
            result.cannotParse = true;
    }
    return static_cast<float>(value);
}

bool readBool(const char* text, ReadResult& result)
{
    if (std::strcmp(text, "true") == 0)
        return true;
    if (std::strcmp(text, "false") == 0)
        return false;
    for (const char* looseTrue : {"True", "TRUE", "1"})
    {
        if (std::strcmp(text, looseTrue) == 0)
        {
            result.loose = true;
            return true;
        }
    }
    for (const char* looseFalse : {"False", "FALSE", "0", ""})
    {
        if (std::strcmp(text, looseFalse) == 0)
        {
            result.loose = true;
            return false;
        }
    }
    result.cannotParse = true;
    return false;
}

bool isEscapedByWriter(int byte)
{
    return (byte >= 1 && byte < 0x20) || byte == 0x7F;
}

// Undoes exactly what quoteValue does: \\ and \" become one character, and a backslash
// with three digits the control character or DEL they name. Any other backslash stays as
// it is, so that values written before they were escaped ("C:\2014\x") read unchanged.
void unescapeInto(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size())
        {
            out.push_back(c);
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\' || next == '"')
        {
            out.push_back(next);
            ++i;
            continue;
        }
        if (i + 3 < text.size() && isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3]))
        {
            const int value = (text[i + 1] - '0') * 100 + (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
            if (isEscapedByWriter(value))
            {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(c);
    }
}

// The string rule: a quoted text, with blanks around it ignored.
void readString(const char* text, ReadResult& result, std::string& out)
{
    out.clear();
    std::string_view rest(text);
    if (rest.size() >= maxStringValueLength)
    {
        result.cannotParse = true;
        return;
    }
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
    {
        result.loose = true;
        return;
    }
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
    {
        result.cannotParse = true;
        return;
    }
    unescapeInto(rest.substr(1, rest.size() - 2), out);
}

// Quotes a value so that it stays inside its quotes and on its line: the reader's split
// and unescape undo exactly this.
std::string quoteValue(const char* value)
{
    std::string quoted = "\"";
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(value); *c; ++c)
    {
        if (*c == '\\' || *c == '"')
        {
            quoted.push_back('\\');
            quoted.push_back(static_cast<char>(*c));
        }
        else if (isEscapedByWriter(*c))
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\%03u", static_cast<unsigned>(*c));
            quoted += escaped;
        }
        else
        {
            quoted.push_back(static_cast<char>(*c));
        }
    }
    quoted.push_back('"');
    return quoted;
}

struct Entry
{
    bool isComment = false;
    std::string module;
    std::string property;
    std::string value;  ///< the comment's text for a comment entry
    /// The line it was read from; 0 for an entry the setters made.
    int line = 0;
};

struct Modification
{
    std::string module;
    std::string newModule;
    std::string property;
    std::string newProperty;
    std::optional<std::string> value;
    std::optional<std::string> newValue;
};

constexpr const char* expectedSetOptionMessage = "Expected a setOption(...) line.";
constexpr const char* missingParenthesisMessage = "Missing the closing parenthesis for a setOption(...) line.";
constexpr const char* expectedParametersMessage =
    "Expected 3 comma separated parameters: module name, property name and value.";
constexpr const char* propertyQuotesMessage = "The property name must be given within double-quotes.";

OptionsFileModifier* currentOptions = nullptr;

} // namespace

struct OptionsFileModifier::State
{
    IOptionsFileModifierErrorListener* listener = nullptr;
    std::vector<Entry> options;
    std::string fileName;
    bool loaded = false;
    bool hasErrors = false;
    bool hasUnknownOptions = false;
    std::vector<Modification> modifications;
    /// Holds the last string read; the pointer getString hands out points here.
    std::string stringValue;

    const Entry* findEntry(const char* module, const char* property) const
    {
        if (!module || !property)
            return nullptr;
        for (const Entry& entry : options)
        {
            if (!entry.isComment && entry.module == module && entry.property == property)
                return &entry;
        }
        return nullptr;
    }

    /// A value that cannot be read is an error at its line when it came from the file.
    void report(const char* module, const char* property, OptionType type, const char* value,
                const ReadResult& result, int line) const
    {
        if (!listener)
            return;
        if (result.cannotParse)
        {
            std::string message = "Could not parse the value for module \"";
            message += module;
            message += "\" property \"";
            message += property;
            message += "\" as ";
            message += typeWord(type);
            message += " type. (The string to parse was: \"";
            message += value;
            message += "\".)";
            if (line > 0)
                listener->onErrorAtLine(message.c_str(), line);
            else
                listener->onError(message.c_str());
        }
        else if (result.loose)
        {
            std::string message = "Parsing for module \"";
            message += module;
            message += "\" property \"";
            message += property;
            message += "\" value was loosely interpreted as ";
            message += typeWord(type);
            message += " type, though the string did not appear to be of that type.";
            listener->onWarning(message.c_str());
        }
    }

    int lineOf(const char* module, const char* property) const
    {
        const Entry* entry = findEntry(module, property);
        return entry ? entry->line : 0;
    }

    void reportAtLine(const char* message, int lineNumber)
    {
        hasErrors = true;
        if (listener)
            listener->onErrorAtLine(message, lineNumber);
    }

    void clearContent()
    {
        options.clear();
        loaded = false;
        fileName.clear();
        hasErrors = false;
        hasUnknownOptions = false;
    }

    void parse(std::string_view text);
    void parseLine(std::string_view line, int lineNumber);
    void checkValues();
};

void OptionsFileModifier::State::parse(std::string_view text)
{
    hasErrors = false;
    hasUnknownOptions = false;
    // The text ends at its first zero byte, like the zero-terminated buffer it is read as.
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);

    int lineNumber = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != '\r' && text[i] != '\n')
            continue;
        if (i > lineStart)
            parseLine(text.substr(lineStart, i - lineStart), lineNumber);
        lineStart = i + 1;
        if (!atEnd && text[i] == '\n')
            ++lineNumber;
    }
    checkValues();
}

void OptionsFileModifier::State::parseLine(std::string_view line, int lineNumber)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty())
        return;
    if (line.substr(0, 2) == "--")
    {
        Entry comment;
        comment.isComment = true;
        comment.value = line;
        options.push_back(std::move(comment));
        return;
    }
    if (line.substr(0, setOptionPrefix.size()) != setOptionPrefix)
    {
        reportAtLine(expectedSetOptionMessage, lineNumber);
        return;
    }
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    std::string_view body = line.substr(setOptionPrefix.size());
    if (line.back() == ')' && !body.empty())
        body.remove_suffix(1);
    else
        reportAtLine(missingParenthesisMessage, lineNumber);

    // Commas separate the parameters, except inside a quoted text (where a backslash
    // escapes the next character) and a comma right after a separator and its blanks,
    // which older files rely on being kept as part of the parameter.
    std::vector<std::string_view> parameters;
    std::size_t parameterStart = 0;
    bool inQuotes = false;
    std::size_t i = 0;
    while (i < body.size())
    {
        const char c = body[i];
        if (inQuotes)
        {
            if (c == '\\' && i + 1 < body.size())
                i += 2;
            else
            {
                if (c == '"')
                    inQuotes = false;
                ++i;
            }
            continue;
        }
        if (c == '"')
        {
            inQuotes = true;
            ++i;
            continue;
        }
        if (c != ',')
        {
            ++i;
            continue;
        }
        parameters.push_back(body.substr(parameterStart, i - parameterStart));
        ++i;
        while (i < body.size() && isBlank(body[i]))
            ++i;
        parameterStart = i;
        if (i < body.size() && body[i] == ',')
            ++i;
    }
    parameters.push_back(body.substr(parameterStart));

    if (parameters.size() < 3)
    {
        reportAtLine(expectedParametersMessage, lineNumber);
        return;
    }
    const std::string_view property = parameters[1];
    if (property.size() <= 2 || property.front() != '"' || property.back() != '"')
    {
        reportAtLine(propertyQuotesMessage, lineNumber);
        return;
    }

    Entry entry;
    entry.line = lineNumber;
    entry.module = parameters[0];
    entry.property = property.substr(1, property.size() - 2);
    // With more than three parameters the value is the last one, as it always was.
    entry.value = parameters.back();
    for (const Modification& rule : modifications)
    {
        if (entry.module != rule.module || entry.property != rule.property)
            continue;
        if (rule.value && entry.value != *rule.value)
            continue;
        entry.module = rule.newModule;
        entry.property = rule.newProperty;
        if (rule.newValue)
            entry.value = *rule.newValue;
    }
    options.push_back(std::move(entry));
}

void OptionsFileModifier::State::checkValues()
{
    for (const Entry& entry : options)
    {
        if (entry.isComment)
            continue;
        const KnownOption* known = findKnownOption(entry.module.c_str(), entry.property.c_str());
        if (!known)
        {
            hasUnknownOptions = true;
            continue;
        }
        ReadResult result;
        const char* value = entry.value.c_str();
        switch (known->type)
        {
        case OptionType::Int: readInt(value, result); break;
        case OptionType::Float: readFloat(value, result); break;
        case OptionType::String: readString(value, result, stringValue); break;
        case OptionType::Boolean: readBool(value, result); break;
        }
        report(entry.module.c_str(), entry.property.c_str(), known->type, value, result, entry.line);
    }
}

OptionsFileModifier::OptionsFileModifier(IOptionsFileModifierErrorListener* listener)
    : state(new State)
{
    state->listener = listener;
}

OptionsFileModifier::~OptionsFileModifier()
{
    if (currentOptions == this)
        currentOptions = nullptr;
    delete state;
}

bool OptionsFileModifier::load(const char* path)
{
    state->clearContent();
    if (!path)
        return false;

    FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        // Only a file that is not there reads as an empty options file; one that exists
        // but cannot be opened is a failed read.
        if (errno != ENOENT)
            return false;
        state->loaded = true;
        state->fileName = path;
        return true;
    }

    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
    {
        std::fclose(file);
        return false;
    }

    std::string text;
    bool readOk = true;
    try
    {
        text.resize(static_cast<std::size_t>(info.st_size));
        if (!text.empty() && std::fread(text.data(), 1, text.size(), file) != text.size())
            readOk = false;
    }
    catch (const std::bad_alloc&)
    {
        readOk = false;
    }
    std::fclose(file);
    if (!readOk)
        return false;

    state->loaded = true;
    state->fileName = path;
    state->parse(text);
    return true;
}

bool OptionsFileModifier::loadFromMemory(const char* text, std::size_t size)
{
    state->clearContent();
    if (!text && size > 0)
        return false;
    state->loaded = true;
    state->parse(std::string_view(text ? text : "", size));
    return true;
}

bool OptionsFileModifier::save(const char* path)
{
    if (!path)
        return false;
    std::vector<char> buffer(saveBufferSize);
    const int length = writeToBuffer(buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0)
        return false;

    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(buffer.data(), 1, static_cast<std::size_t>(length), file)
                         == static_cast<std::size_t>(length);
    const bool closed = std::fclose(file) == 0;
    if (state->fileName != path)
        state->fileName = path;
    return written && closed;
}

bool OptionsFileModifier::saveToLoadedFile()
{
    if (!state->loaded)
        return false;
    const std::string path = state->fileName;
    createDirectories(path.c_str());
    return save(path.c_str());
}

bool OptionsFileModifier::clearAndSave()
{
    state->options.clear();
    return saveToLoadedFile();
}

int OptionsFileModifier::writeToBuffer(char* buffer, int capacity) const
{
    if (!buffer || capacity <= 0)
        return -1;
    int used = 0;
    buffer[0] = '\0';
    for (const Entry& entry : state->options)
    {
        const int left = capacity - used;
        if (left < lineReserve)
            return -1;
        int written;
        if (entry.isComment)
            written = std::snprintf(buffer + used, static_cast<std::size_t>(left), "%s\r\n", entry.value.c_str());
        else
            written = std::snprintf(buffer + used, static_cast<std::size_t>(left), "setOption(%s, \"%s\", %s)\r\n",
                                    entry.module.c_str(), entry.property.c_str(), entry.value.c_str());
        // A line longer than the room left would be cut: that is a failure, not a shorter file.
        if (written < 0 || written >= left)
            return -1;
        used += written;
    }
    return used;
}

bool OptionsFileModifier::hasOption(const char* module, const char* property) const
{
    return state->findEntry(module, property) != nullptr;
}

const char* OptionsFileModifier::getValueText(const char* module, const char* property) const
{
    if (const Entry* entry = state->findEntry(module, property))
        return entry->value.c_str();
    if (const KnownOption* known = findKnownOption(module, property))
        return known->defaultValue;
    return nullptr;
}

const char* OptionsFileModifier::getKnownValueText(const char* module, const char* property) const
{
    const KnownOption* known = findKnownOption(module, property);
    if (!known)
        return nullptr;
    if (const Entry* entry = state->findEntry(module, property))
        return entry->value.c_str();
    return known->defaultValue;
}

int OptionsFileModifier::getInt(const char* module, const char* property) const
{
    const char* text = getValueText(module, property);
    if (!text)
        return 0;
    ReadResult result;
    const int value = readInt(text, result);
    state->report(module, property, OptionType::Int, text, result, state->lineOf(module, property));
    return value;
}

bool OptionsFileModifier::getBool(const char* module, const char* property) const
{
    const char* text = getValueText(module, property);
    if (!text)
        return false;
    ReadResult result;
    const bool value = readBool(text, result);
    state->report(module, property, OptionType::Boolean, text, result, state->lineOf(module, property));
    return value;
}

float OptionsFileModifier::getFloat(const char* module, const char* property) const
{
    const char* text = getValueText(module, property);
    if (!text)
        return 0.0f;
    ReadResult result;
    const float value = readFloat(text, result);
    state->report(module, property, OptionType::Float, text, result, state->lineOf(module, property));
    return value;
}

const char* OptionsFileModifier::getString(const char* module, const char* property) const
{
    const char* text = getValueText(module, property);
    if (!text)
        return nullptr;
    ReadResult result;
    // text may point into an entry, never into stringValue, so reading into it is safe.
    readString(text, result, state->stringValue);
    state->report(module, property, OptionType::String, text, result, state->lineOf(module, property));
    return state->stringValue.c_str();
}

void OptionsFileModifier::setValueText(const char* module, const char* property, const char* text)
{
    if (!module || !property)
        return;
    if (!text)
        text = "";
    for (Entry& entry : state->options)
    {
        if (!entry.isComment && entry.module == module && entry.property == property)
        {
            entry.value = text;
            entry.line = 0;
            return;
        }
    }
    Entry entry;
    entry.module = module;
    entry.property = property;
    entry.value = text;
    state->options.push_back(std::move(entry));
}

void OptionsFileModifier::setInt(const char* module, const char* property, int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    setValueText(module, property, text);
}

void OptionsFileModifier::setBool(const char* module, const char* property, bool value)
{
    setValueText(module, property, value ? "true" : "false");
}

void OptionsFileModifier::setFloat(const char* module, const char* property, float value)
{
    // The largest float prints as 39 digits and six decimals.
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    setValueText(module, property, text);
}

void OptionsFileModifier::setString(const char* module, const char* property, const char* value)
{
    setValueText(module, property, quoteValue(value ? value : "").c_str());
}

bool OptionsFileModifier::hasErrors() const
{
    return state->hasErrors;
}

bool OptionsFileModifier::hasUnknownOptions() const
{
    return state->hasUnknownOptions;
}

int OptionsFileModifier::getOptionCount() const
{
    return static_cast<int>(state->options.size());
}

bool OptionsFileModifier::getOptionAt(int index, const char** module, const char** property) const
{
    if (index < 0 || index >= getOptionCount())
        return false;
    const Entry& entry = state->options[static_cast<std::size_t>(index)];
    if (entry.isComment)
        return false;
    if (module)
        *module = entry.module.c_str();
    if (property)
        *property = entry.property.c_str();
    return true;
}

void OptionsFileModifier::addModification(const char* module, const char* property, const char* newModule,
                                          const char* newProperty, const char* value, const char* newValue)
{
    if (!module || !property || !newModule || !newProperty)
        return;
    Modification rule;
    rule.module = module;
    rule.property = property;
    rule.newModule = newModule;
    rule.newProperty = newProperty;
    if (value)
        rule.value = value;
    if (newValue)
        rule.newValue = newValue;
    state->modifications.push_back(std::move(rule));
}

void OptionsFileModifier::createDirectories(const char* path)
{
    if (!path)
        return;
    const std::string_view text(path);
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1))
    {
        if (slash == 0)
            continue;
        const std::string folder(text.substr(0, slash));
        ::mkdir(folder.c_str(), 0777);
    }
}

void OptionsFileModifier::setCurrent(OptionsFileModifier* options)
{
    currentOptions = options;
}

OptionsFileModifier* OptionsFileModifier::getCurrent()
{
    return currentOptions;
}

int OptionsFileModifier::Current::getInt(const char* module, const char* property)
{
    return currentOptions ? currentOptions->getInt(module, property) : 0;
}

bool OptionsFileModifier::Current::getBool(const char* module, const char* property)
{
    return currentOptions ? currentOptions->getBool(module, property) : false;
}

float OptionsFileModifier::Current::getFloat(const char* module, const char* property)
{
    return currentOptions ? currentOptions->getFloat(module, property) : 0.0f;
}

const char* OptionsFileModifier::Current::getString(const char* module, const char* property)
{
    return currentOptions ? currentOptions->getString(module, property) : nullptr;
}

bool OptionsFileModifier::Current::loadFromMemory(const char* text, std::size_t size)
{
    return currentOptions ? currentOptions->loadFromMemory(text, size) : false;
}

int OptionsFileModifier::Current::getOptionCount()
{
    return currentOptions ? currentOptions->getOptionCount() : 0;
}

bool OptionsFileModifier::Current::getOptionAt(int index, const char** module, const char** property)
{
    return currentOptions ? currentOptions->getOptionAt(index, module, property) : false;
}

} // namespace qz::util
