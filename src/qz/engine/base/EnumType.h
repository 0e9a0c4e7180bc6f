#pragma once

#include "qz/script/ScriptClass.h"

#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <string>

struct lua_State;

namespace qz::engine::base {

/// What every enum used by a property tells about itself. Specialise it next to the enum:
///
///     template <>
///     struct EnumDescription<LuaPropertyType>
///     {
///         static constexpr const char* NAME = "LuaPropertyType";
///         static constexpr const char* NAMESPACE[] = {"engine", ""};
///         static constexpr const char* VALUE_NAMES[] = {"TypeInt", "TypeBool", "TypeFloat", "TypeUH", "TypeString"};
///     };
///
/// The values are 0 .. count - 1 in the order of VALUE_NAMES. NAMESPACE is the script
/// namespace of the enum's class and constants, ending with an empty text (for an enum
/// declared in a class: the class's namespace followed by the class name).
template <typename E>
struct EnumDescription;

class EnumTypeInfo;

/// The names of a 32-value enum that scripts replace through "rename" (collision groups,
/// mass classes): one list for the whole process, which every look-up and text output
/// reads. The list owns its texts, so a rename never reads a name it has just released.
/// An enum uses it by giving its EnumDescription a `static RenamableEnumNames& names()`
/// in place of VALUE_NAMES.
class RenamableEnumNames
{
public:
    static constexpr std::int32_t COUNT = 32;

    /// Value i is named prefix followed by the number i + firstNumber; lastName, when
    /// given, names value 31 instead.
    RenamableEnumNames(const char* prefix, std::int32_t firstNumber, const char* lastName = nullptr);

    RenamableEnumNames(const RenamableEnumNames&) = delete;
    RenamableEnumNames& operator=(const RenamableEnumNames&) = delete;

    /// The current names by value; the array stays where it is and its entries follow renames.
    const char* const* getNames() const { return m_current; }

    /// E.rename(t): t maps names to value numbers. The namespace table's constants of the
    /// current names are cleared, then the names become those of t (values t does not
    /// name get the empty name) with a constant each. Entries whose key is not a string or
    /// whose value is not a number from 0 to 31 are skipped.
    int rename(lua_State* L, const EnumTypeInfo& info);

private:
    const char* m_current[COUNT];
    std::string m_given[COUNT];
};

/// The tables of one enum type, built once and kept for the whole run, and the operations
/// that need only them.
class EnumTypeInfo
{
public:
    /// name, namespaceParts and valueNames are static texts; count values 0 .. count - 1.
    /// renamable, when given, owns valueNames and answers "rename".
    EnumTypeInfo(const char* name, const char* const* namespaceParts, const char* const* valueNames,
                 std::int32_t count, qz::script::ScriptClass& scriptClass,
                 RenamableEnumNames* renamable = nullptr);
    ~EnumTypeInfo();

    EnumTypeInfo(const EnumTypeInfo&) = delete;
    EnumTypeInfo& operator=(const EnumTypeInfo&) = delete;

    const char* getName() const { return m_name; }
    const char* const* getNamespace() const { return m_namespaceParts; }
    const char* const* getValueNames() const { return m_valueNames; }
    const std::int32_t* getValues() const { return m_values; }
    std::int32_t getCount() const { return m_count; }
    qz::script::ScriptClass& getScriptClass() const { return m_scriptClass; }
    RenamableEnumNames* getRenamableNames() const { return m_renamable; }

    /// Whether value names one of the values (0 .. count - 1).
    bool isValid(std::int32_t value) const { return static_cast<std::uint32_t>(value) < static_cast<std::uint32_t>(m_count); }
    /// The value of that exact name; the first value (0) when no value has it.
    std::int32_t fromName(const char* text) const;
    /// The qualified name ("engine.TypeString"); nothing for a value out of range.
    void writeName(std::ostream& out, std::int32_t value) const;

    /// Makes the enum known to L: namespace tables, the class with its constructor E(n),
    /// "toInt" and "rename", and one const constant per value in the namespace table and in
    /// the class table.
    /// Once per Lua state: a state whose namespace table has the class already is left as
    /// it is.
    void registerToLua(lua_State* L) const;
    /// Pushes the constant of value, or nil for a value out of range.
    void pushConstant(lua_State* L, std::int32_t value) const;
    /// The value of an enum object of this type (or a derived one) at index; false for
    /// anything else, numbers and strings included.
    bool readFromLua(lua_State* L, int index, std::int32_t& value) const;

private:
    const char* m_name;
    const char* const* m_namespaceParts;
    const char* const* m_valueNames;
    std::int32_t* m_values;
    std::int32_t m_count;
    qz::script::ScriptClass& m_scriptClass;
    RenamableEnumNames* m_renamable;
    /// Number of the type among the enum types made so far (the constructor's data).
    std::uint32_t m_number;
};

/// The script class and tables of enum E, made on first use.
template <typename E>
class EnumType
{
public:
    using Description = EnumDescription<E>;

    static const EnumTypeInfo& getInfo()
    {
        if constexpr (requires { Description::names(); })
        {
            static const EnumTypeInfo info(Description::NAME, Description::NAMESPACE,
                                           Description::names().getNames(), RenamableEnumNames::COUNT,
                                           getScriptClass(), &Description::names());
            return info;
        }
        else
        {
            static const EnumTypeInfo info(Description::NAME, Description::NAMESPACE, Description::VALUE_NAMES,
                                           static_cast<std::int32_t>(std::size(Description::VALUE_NAMES)),
                                           getScriptClass());
            return info;
        }
    }
    static qz::script::ScriptClass& getScriptClass();

    static const char* const* getNamespace() { return getInfo().getNamespace(); }
    static const char* const* getValueNames() { return getInfo().getValueNames(); }
    static const std::int32_t* getValues() { return getInfo().getValues(); }
    static E fromName(const char* text) { return static_cast<E>(getInfo().fromName(text)); }
    static void writeName(std::ostream& out, std::int32_t value) { getInfo().writeName(out, value); }
    static void registerToLua(lua_State* L) { getInfo().registerToLua(L); }

private:
    static void writeNameHook(std::ostream& out, const void* object)
    {
        writeName(out, *static_cast<const std::int32_t*>(object));
    }
};

/// The deleter of enum script classes: frees the integer of an adopted value.
void destroyEnumValue(void* value);
/// Gives an enum's script class integer equality and the text hook.
void configureEnumScriptClass(qz::script::ScriptClass& scriptClass, void (*writeName)(std::ostream&, const void*));

template <typename E>
qz::script::ScriptClass& EnumType<E>::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(Description::NAMESPACE, Description::NAME, nullptr,
                                               &destroyEnumValue);
    [[maybe_unused]] static const bool configured = (configureEnumScriptClass(scriptClass, &writeNameHook), true);
    return scriptClass;
}

} // namespace qz::engine::base
