#include "qz/engine/base/resourcebase/ResourceIterator.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"

namespace qz::engine::base::resourcebase {

ResourceIterator::ResourceIterator(const objectbase::ObjectManager& objectManager, std::uint32_t classId)
    : m_objectManager(objectManager)
{
    for (std::uint32_t kind = 0; kind < objectbase::ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = objectManager.begin(kind); at != objectManager.end(kind);
             at = objectManager.next(kind, at))
        {
            treebase::IEditableObjectTreeNode* object = objectManager.getObjectAt(kind, at);
            if (object != nullptr && object->getObjectClass()->isOfClassId(classId))
                m_handles.pushBack(object->getUnifiedHandle());
        }
    }
}

ResourceBase* ResourceIterator::next()
{
    while (m_position < m_handles.size())
    {
        const handle::UH uh = m_handles[m_position++];
        if (auto* resource = dynamic_cast<ResourceBase*>(m_objectManager.getObjectByUH(uh)))
            return resource;
    }
    return nullptr;
}

} // namespace qz::engine::base::resourcebase
