#include "qz/engine/base/CloneInputStream.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"

namespace qz::engine::base {

CloneInputStream::CloneInputStream(streambase::IStreamObjectManager* objectManager, const void* data,
                                   std::uint32_t size, typebase::TypeManager* typeManager,
                                   InstanceManager* instanceManager)
    : InstanceInputStream(instancerecord::MODE_FILE, objectManager, data, size, typeManager, instanceManager)
{
    setForceNewObjects(true);
    setRemapper(*this);
}

GUID CloneInputStream::map(const GUID& guid) const
{
    const auto found = m_guids.find(guid);
    return found != m_guids.end() ? found->second : guid;
}

void CloneInputStream::readGUID(GUID& guid)
{
    ObjectInputStream::readGUID(guid);
    guid = map(guid);
}

void CloneInputStream::readPropertyGUID(const ObjectProperty* property, objectbase::IObject* node, GUID& guid)
{
    static const qz::string::DynamicString guidName = qz::string::DynamicString::constructStatic("Guid");
    ObjectInputStream::readGUID(guid);
    InstanceBase* instance = InstanceBase::cast(node);
    if (property == nullptr || !(property->getName() == guidName) || instance == nullptr ||
        getInstanceManager() == nullptr)
        return;
    const GUID fresh = getInstanceManager()->createGUID(instance);
    // The first copy of an old GUID keeps it.
    const GUID& kept = m_guids.emplace(guid, fresh).first->second;
    guid = kept;
}

objectbase::IObject* CloneInputStream::findObject(streambase::IStreamObjectManager* manager, const GUID& guid)
{
    return manager != nullptr ? manager->findObjectByGUID(map(guid)) : nullptr;
}

} // namespace qz::engine::base
