#pragma once

#include "qz/engine/base/objectbase/ObjectClass.h"

#include <cstdint>

namespace qz::engine::base::objectbase::test {

/// Class records live for the whole run: a test that changes a record makes its own under
/// an id no record has yet, so that repeated and shuffled runs each start from a fresh one.
inline std::uint32_t freshClassId()
{
    static std::uint32_t next = 0x7E000000u;
    while (ObjectClass::findByClassId(++next) != nullptr)
    {
    }
    return next;
}

/// A new record of the kind under a fresh id.
inline ObjectClass* makeFreshClass(const char* name, std::int32_t kind = 3)
{
    return ObjectClass::findOrCreate(name, kind, freshClassId(), "");
}

} // namespace qz::engine::base::objectbase::test
