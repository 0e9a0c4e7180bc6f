#pragma once

#include "qz/container/Map.h"
#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::container {

class BitSetType;

/// The registry of named bit-set types. Types are created while classes register; the
/// manager is frozen at the end of the Lua registration, after which the set of types is
/// fixed and every type has a stable index (its position among the types sorted by name).
/// Main thread only, not locked.
class BitSetTypeManager
{
public:
    /// One bit of a type to create: its interned name and whether it is on by default.
    struct BitDefinition
    {
        qz::string::DynamicString name;
        std::uint8_t on;
    };

    /// A manager holding only the type "Empty". The process's manager is getInstance();
    /// separate managers serve tests.
    BitSetTypeManager();
    ~BitSetTypeManager();

    BitSetTypeManager(const BitSetTypeManager&) = delete;
    BitSetTypeManager& operator=(const BitSetTypeManager&) = delete;

    /// The process's manager, made on first use and deleted with the other singletons.
    static BitSetTypeManager* getInstance();

    /// Creates the type name with count bits from definitions. Frozen: creates nothing and
    /// answers the registered type of that name, or null. A name already registered: the
    /// new type is answered but not registered (the registered one stays the one found by
    /// name).
    BitSetType* createBitSetType(const qz::string::DynamicString& name, const BitDefinition* definitions,
                                 std::uint32_t count);
    /// The same with every default bit off.
    BitSetType* createBitSetTypeFromNames(const qz::string::DynamicString& name,
                                          const Vector<qz::string::DynamicString>& names);

    /// The built-in type "Empty", with no bits.
    BitSetType* getEmptyType() const { return m_emptyType; }
    /// The type at position index of the list; index must be below getTypeCount().
    BitSetType* getTypeByIndex(std::uint32_t index) const { return m_types[index]; }
    std::uint32_t getTypeCount() const { return m_types.size(); }
    /// The registered type of that name, or null.
    BitSetType* findTypeByName(const qz::string::DynamicString& name) const;
    /// The type, in list order, that has most of the names among its bits (the earlier on a
    /// tie); null when no type has any of them.
    BitSetType* findTypeForBitNames(const Vector<qz::string::DynamicString>& names) const;

    /// Fixes the set of types: sorts the list by name (bytes compared unsigned) and gives
    /// every type its position as index.
    void freeze();
    bool isFrozen() const { return m_frozen; }

    /// Overwrites the bit names of the named type position by position from names; names
    /// beyond the type's bit count are dropped. A name no type has changes nothing.
    void setBitNames(const qz::string::DynamicString& typeName, const Vector<qz::string::DynamicString>& names);

private:
    BitSetType* createType(const qz::string::DynamicString& name, std::uint32_t count);
    BitSetType* registerType(BitSetType* type);

    Map<qz::string::DynamicString, BitSetType*> m_typesByName;
    Vector<BitSetType*> m_types;
    /// Every type made, registered or not, deleted with the manager.
    Vector<BitSetType*> m_ownedTypes;
    BitSetType* m_emptyType = nullptr;
    bool m_frozen = false;
};

} // namespace qz::container
