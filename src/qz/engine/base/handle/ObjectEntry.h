#pragma once

#include "qz/engine/base/GUID.h"

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::handle {

/// One slot of an object table: the object's GUID and the registered object (not owned).
struct ObjectEntry
{
    GUID guid;
    objectbase::IObject* object = nullptr;

    friend bool operator==(const ObjectEntry&, const ObjectEntry&) noexcept = default;
};

} // namespace qz::engine::base::handle
