#include "qz/engine/base/objectbase/PropertyNameIndex.h"

#include "qz/engine/base/ObjectProperty.h"

#include <bit>

namespace qz::engine::base::objectbase {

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

} // namespace qz::engine::base::objectbase
