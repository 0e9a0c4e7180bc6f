#pragma once

#include "qz/engine/base/objectbase/ObjectManager.h"

#include <vector>

namespace qz::engine::base::objectbase::test {

/// Deletes every object the manager still holds, collected first so the tables may change
/// while the objects go.
inline void deleteAllObjects(ObjectManager& manager)
{
    std::vector<IObject*> remaining;
    for (std::uint32_t kind = 0; kind < ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (IObject* object = manager.getObjectAt(kind, at))
                remaining.push_back(object);
        }
    }
    for (IObject* object : remaining)
        manager.deleteObject(object);
}

} // namespace qz::engine::base::objectbase::test
