#include "qz/engine/base/DummyComponentHolder.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::base {

ComponentBase* DummyComponentHolder::staticReplaceComponent(DummyComponentHolder* holder, handle::UH type)
{
    if (holder == nullptr || type == handle::UH_NONE)
        return nullptr;
    InstanceBase* owner = holder->getOwner();
    objectbase::ObjectManager* manager = holder->getObjectManager();
    typebase::TypeBase* componentType =
        manager != nullptr ? typebase::TypeBase::cast(manager->getObjectByUH(type)) : nullptr;
    if (owner == nullptr || componentType == nullptr)
        return nullptr;
    ComponentBase* replacement = componentType->createNewComponent(manager, owner);
    if (replacement == nullptr)
        return nullptr;
    const GUID guid = holder->getGUID();
    holder->setComponentFlags(holder->getComponentFlags() & ~COMPONENT_FROM_TYPE);
    InstanceBase::deleteInstanceNow(holder);
    replacement->setGUID(guid);
    return replacement;
}

QZ_REFLECT(DummyComponentHolder, "DuCH", 3, "engine.base", "")
{
    r.property("OriginalType", &DummyComponentHolder::getReplacedType, &DummyComponentHolder::setReplacedType,
               handle::UH_NONE, "ReadOnly|Editor_Debug");
}

QZ_FACTORY(DummyComponentHolder, EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(DummyComponentHolder);

} // namespace qz::engine::base
