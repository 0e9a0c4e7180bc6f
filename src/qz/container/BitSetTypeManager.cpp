#include "qz/container/BitSetTypeManager.h"

#include "qz/container/BitSetType.h"
#include "qz/lang/SingletonsHolder.h"

#include <algorithm>

namespace qz::container {

BitSetTypeManager::BitSetTypeManager()
{
    m_emptyType = registerType(createType(qz::string::DynamicString::constructStatic("Empty"), 0));
}

BitSetTypeManager::~BitSetTypeManager()
{
    for (BitSetType* type : m_ownedTypes)
        delete type;
}

BitSetTypeManager* BitSetTypeManager::getInstance()
{
    static BitSetTypeManager* instance = nullptr;
    return qz::lang::getSingleton(instance);
}

BitSetType* BitSetTypeManager::createType(const qz::string::DynamicString& name, std::uint32_t count)
{
    BitSetType* type = new BitSetType(name, count);
    m_ownedTypes.pushBack(type);
    return type;
}

BitSetType* BitSetTypeManager::registerType(BitSetType* type)
{
    if (m_typesByName.find(type->getName()) != m_typesByName.end())
        return type;
    m_typesByName.emplace(type->getName(), type);
    m_types.pushBack(type);
    return type;
}

BitSetType* BitSetTypeManager::createBitSetType(const qz::string::DynamicString& name,
                                                const BitDefinition* definitions, std::uint32_t count)
{
    if (m_frozen)
        return findTypeByName(name);
    BitSetType* type = createType(name, count);
    for (std::uint32_t i = 0; i < count; ++i)
        type->setBit(i, definitions[i].name, definitions[i].on != 0);
    return registerType(type);
}

BitSetType* BitSetTypeManager::createBitSetTypeFromNames(const qz::string::DynamicString& name,
                                                         const Vector<qz::string::DynamicString>& names)
{
    if (m_frozen)
        return findTypeByName(name);
    BitSetType* type = createType(name, names.size());
    for (std::uint32_t i = 0; i < names.size(); ++i)
        type->setBitName(i, names[i]);
    return registerType(type);
}

BitSetType* BitSetTypeManager::findTypeByName(const qz::string::DynamicString& name) const
{
    const auto found = m_typesByName.find(name);
    return found == m_typesByName.end() ? nullptr : found->second;
}

BitSetType* BitSetTypeManager::findTypeForBitNames(const Vector<qz::string::DynamicString>& names) const
{
    BitSetType* best = nullptr;
    std::uint32_t bestCount = 0;
    for (BitSetType* type : m_types)
    {
        std::uint32_t count = 0;
        for (const qz::string::DynamicString& name : names)
        {
            if (type->findBit(name) >= 0)
                ++count;
        }
        if (count > bestCount)
        {
            best = type;
            bestCount = count;
        }
    }
    return best;
}

void BitSetTypeManager::freeze()
{
    m_frozen = true;
    std::stable_sort(m_types.begin(), m_types.end(),
                     [](const BitSetType* a, const BitSetType* b) { return a->getName() < b->getName(); });
    for (std::uint32_t i = 0; i < m_types.size(); ++i)
        m_types[i]->setIndex(static_cast<std::int32_t>(i));
}

void BitSetTypeManager::setBitNames(const qz::string::DynamicString& typeName,
                                    const Vector<qz::string::DynamicString>& names)
{
    BitSetType* type = findTypeByName(typeName);
    if (type == nullptr)
        return;
    for (std::uint32_t i = 0; i < names.size() && i < type->getBitCount(); ++i)
        type->setBitName(i, names[i]);
}

} // namespace qz::container
