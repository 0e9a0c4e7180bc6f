#pragma once

#include <cstddef>

namespace qz::util {

class IOptionsFileModifierErrorListener;

/// An options file of setOption(module, "property", value) lines and "--" comments.
///
/// Keeps the lines in file order, checks the values of known options against their
/// types, answers typed queries with a built-in default for every known option,
/// changes or adds values and writes the text back in the same form.
class OptionsFileModifier
{
public:
    /// listener may be null: nothing is reported then.
    explicit OptionsFileModifier(IOptionsFileModifierErrorListener* listener = nullptr);
    ~OptionsFileModifier();

    OptionsFileModifier(const OptionsFileModifier&) = delete;
    OptionsFileModifier& operator=(const OptionsFileModifier&) = delete;

    /// Reads and parses a file. A missing or empty file is an empty options file (true);
    /// a file that exists but cannot be read gives false and leaves no entries.
    bool load(const char* path);
    bool loadFile(const char* path) { return load(path); }
    /// Parses a copy of size bytes of text; the file name becomes empty.
    bool loadFromMemory(const char* text, std::size_t size);

    /// Writes every entry to path; remembers path as the file name.
    bool save(const char* path);
    /// Creates the folders of the loaded file's path and saves to it; false when nothing was loaded.
    bool saveToLoadedFile();
    /// Drops every entry and, when a file was loaded, saves the now empty file.
    /// True only when that save happened and succeeded.
    bool clearAndSave();
    /// The file text (zero-terminated) into a caller buffer: its length, or -1 when it does not fit.
    int writeToBuffer(char* buffer, int capacity) const;

    bool hasOption(const char* module, const char* property) const;
    /// The entry's value text; else the known option's default; else null.
    const char* getValueText(const char* module, const char* property) const;
    /// Null when the option is not known; else the entry's value text or the default.
    const char* getKnownValueText(const char* module, const char* property) const;

    /// Typed readers: 0, false, 0.0 or null when there is no value text at all. A value
    /// that cannot be read goes to the listener's onErrorAtLine with the line it was read
    /// from (onError for a value set since the load); one read only loosely, or an integer
    /// out of range (which saturates), goes to onWarning. Loading checks the known options
    /// the same way.
    int getInt(const char* module, const char* property) const;
    bool getBool(const char* module, const char* property) const;
    float getFloat(const char* module, const char* property) const;
    /// The unquoted, unescaped string; valid until the next string read on this object.
    const char* getString(const char* module, const char* property) const;

    /// Replaces the entry's value by a copy of text, or appends a new entry.
    void setValueText(const char* module, const char* property, const char* text);
    void setInt(const char* module, const char* property, int value);
    void setBool(const char* module, const char* property, bool value);
    void setFloat(const char* module, const char* property, float value);
    /// Quotes and escapes the text so that getString reads back exactly the same bytes.
    void setString(const char* module, const char* property, const char* value);

    /// Flags of the last parse.
    bool hasErrors() const;
    bool hasUnknownOptions() const;

    /// Entries in file order, comments included.
    int getOptionCount() const;
    /// False for a comment entry or an index out of range.
    bool getOptionAt(int index, const char** module, const char** property) const;

    /// Rewrites matching lines while they are read. value and newValue may be null (any value / keep value).
    void addModification(const char* module, const char* property, const char* newModule,
                         const char* newProperty, const char* value, const char* newValue);

    /// Creates the folder named by the text before every '/' in path; failures are ignored.
    static void createDirectories(const char* path);

    /// The process's current options file, the one start-up loaded; not owned. An options
    /// file that is destroyed while current stops being current. Null when there is none.
    static void setCurrent(OptionsFileModifier* options);
    static OptionsFileModifier* getCurrent();

    /// The readers of the process's current options file, as the same operations on it;
    /// without a current file they answer 0, false, 0.0, null or an empty file.
    struct Current
    {
        static int getInt(const char* module, const char* property);
        static bool getBool(const char* module, const char* property);
        static float getFloat(const char* module, const char* property);
        static const char* getString(const char* module, const char* property);
        /// False when there is no current file to load into.
        static bool loadFromMemory(const char* text, std::size_t size);
        static int getOptionCount();
        static bool getOptionAt(int index, const char** module, const char** property);
    };

private:
    struct State;
    State* state;
};

/// The name the application layer uses for the same class.
using OptionsFile = OptionsFileModifier;

} // namespace qz::util
