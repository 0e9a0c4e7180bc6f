#include "qz/engine/type/TypeClassFrame.h"

#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/typebase/TypeRoot.h"

namespace qz::engine::type {

using base::typebase::TypeBase;
using base::typebase::TypeManager;

void markAbstractTypeClass(TypeBase& type)
{
    type.setFlags(type.getFlags() | base::objectbase::CLASS_FLAG_EDITOR_ABSTRACT |
                  base::objectbase::CLASS_FLAG_GAME_ABSTRACT);
}

TypeBase* createTypeClassStaticType(TypeManager& manager, base::objectbase::ObjectClass* objectClass,
                                    base::objectbase::ObjectClass* parentClass, const char* staticTypeName,
                                    const char* flagText)
{
    const std::uint32_t classId = objectClass->getClassId();
    TypeBase* type = manager.getStaticDefaultType(classId);
    if (type == nullptr)
    {
        TypeBase* parent = manager.getTypeRoot();
        if (parentClass != TypeBase::getStaticObjectClass())
        {
            parent = ensureStaticType(manager, parentClass);
            if (parent == nullptr)
                return nullptr;
        }
        // Type names are never freed.
        type = manager.createTypeObject(classId, qz::string::DynamicString::constructStatic(staticTypeName), parent,
                                        true);
        if (type == nullptr)
            return nullptr;
        manager.setStaticDefaultType(classId, type);
        type->setStringFlags(flagText, false);
    }
    type->resetModificationState();
    return type;
}

TypeBase* ensureStaticType(TypeManager& manager, base::objectbase::ObjectClass* objectClass)
{
    if (TypeBase* type = manager.getStaticDefaultType(objectClass->getClassId()))
        return type;
    for (const auto& registration : base::StaticObjectInitializer::getInstance()->getTypeRegistrations())
    {
        if (registration.objectClass == objectClass)
        {
            registration.function(manager);
            break;
        }
    }
    return manager.getStaticDefaultType(objectClass->getClassId());
}

base::ObjectProperty* cachedTypeProperty(TypeBase& type, const char* name, std::int32_t& cache)
{
    if (cache < 0)
    {
        if (const base::ObjectProperty* property = type.findPropertyByName(qz::string::DynamicString(name)))
            cache = property->getIndex();
    }
    return type.getProperty(cache);
}

} // namespace qz::engine::type
