#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"

#include <vector>

namespace qz::engine::base::objectbase::test {

/// Deletes every object the manager still holds. The handles are collected first and each
/// is resolved again before its deletion: deleting one object may delete others (an
/// instance deletes its children), whose handles then no longer resolve.
inline void deleteAllObjects(ObjectManager& manager)
{
    std::vector<handle::UH> remaining;
    std::vector<IObject*> unnamed;
    for (std::uint32_t kind = 0; kind < ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (treebase::IEditableObjectTreeNode* object = manager.getObjectAt(kind, at))
            {
                if (object->getUnifiedHandle() == handle::UH_NONE)
                    unnamed.push_back(object);
                else
                    remaining.push_back(object->getUnifiedHandle());
            }
        }
    }
    for (IObject* object : unnamed)
        manager.deleteObject(object);
    for (handle::UH uh : remaining)
        manager.deleteObjectByUH(uh);
}

} // namespace qz::engine::base::objectbase::test
