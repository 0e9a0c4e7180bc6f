#pragma once

#include "qz/container/TinyVector.h"

#include <cstdint>
#include <vector>

namespace qz::string {
class DynamicString;
}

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
    ObjectProperty* find(const qz::string::DynamicString& name) const;

private:
    struct Slot
    {
        const char* name = nullptr;
        ObjectProperty* property = nullptr;
    };

    std::size_t home(const char* name) const;

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_shift = 64;
};

} // namespace qz::engine::base::objectbase
