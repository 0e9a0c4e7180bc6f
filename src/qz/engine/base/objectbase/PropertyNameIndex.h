#pragma once

#include "qz/container/TinyVector.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <vector>

namespace qz::engine::base {
class ObjectProperty;
}

namespace qz::engine::base::objectbase {

/// A class's properties by name: answers what a scan of the property list in order would,
/// the first property of that name (null entries skipped), without the scan. Names are
/// interned, so a name is its character pointer. Rebuilt whenever the list changes, which
/// only happens while classes register.
class PropertyNameIndex
{
public:
    void rebuild(const qz::container::TinyVector<ObjectProperty*>& properties);

    /// Inline: every property record read by name looks its property up here.
    ObjectProperty* find(const qz::string::DynamicString& name) const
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

private:
    struct Slot
    {
        const char* name = nullptr;
        ObjectProperty* property = nullptr;
    };

    std::size_t home(const char* name) const
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_shift = 64;
};

} // namespace qz::engine::base::objectbase
