#include "qz/engine/base/objectbase/PropertyNameIndex.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/string/DynamicString.h"

#include <bit>

namespace qz::engine::base::objectbase {

std::size_t PropertyNameIndex::home(const char* name) const
{
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

void PropertyNameIndex::rebuild(const qz::container::TinyVector<ObjectProperty*>& properties)
{
    // At most half full, so that a miss ends after a probe or two.
    std::size_t capacity = 8;
    while (capacity < 2 * static_cast<std::size_t>(properties.size()))
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    m_shift = 64 - std::countr_zero(capacity);
    for (ObjectProperty* property : properties)
    {
        if (property == nullptr)
            continue;
        const char* name = property->getName().getChars();
        std::size_t i = home(name);
        while (m_slots[i].name != nullptr && m_slots[i].name != name)
            i = (i + 1) & m_mask;
        // A later property of a name already listed is never the first of that name.
        if (m_slots[i].name == nullptr)
            m_slots[i] = Slot{name, property};
    }
}

ObjectProperty* PropertyNameIndex::find(const qz::string::DynamicString& name) const
{
    if (m_slots.empty())
        return nullptr;
    const char* chars = name.getChars();
    for (std::size_t i = home(chars);; i = (i + 1) & m_mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.name == chars)
            return slot.property;
        if (slot.name == nullptr)
            return nullptr;
    }
}

} // namespace qz::engine::base::objectbase
