#include "qz/engine/base/util/TypeUtil.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"

namespace qz::engine::base::util {

using typebase::TypeBase;
using typebase::TypeManager;

namespace {

TypeBase* typeOf(const TypeManager* types, handle::UH uh)
{
    return types != nullptr ? types->getTypeByUH(uh) : nullptr;
}

template <typename Match>
ComponentBase* firstComponent(const InstanceBase* instance, Match match)
{
    if (instance == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i < instance->getNumComponents(); ++i)
    {
        ComponentBase* component = instance->getComponent(i);
        if (match(component))
            return component;
    }
    return nullptr;
}

} // namespace

ComponentBase* findComponentByExactType(const TypeManager* types, const InstanceBase* instance, handle::UH type)
{
    return firstComponent(instance, [&](const ComponentBase* component) {
        const TypeBase* own = typeOf(types, component->getTypeUH());
        return own != nullptr && own->getUnifiedHandle() == type;
    });
}

ComponentBase* findComponentByExactTypeName(const TypeManager* types, const InstanceBase* instance,
                                            const qz::string::DynamicString& name)
{
    return firstComponent(instance, [&](const ComponentBase* component) {
        const TypeBase* own = typeOf(types, component->getTypeUH());
        return own != nullptr && own->getName() == name;
    });
}

ComponentBase* findComponentByTypeOrInherited(const TypeManager* types, const InstanceBase* instance, handle::UH type)
{
    return firstComponent(instance, [&](const ComponentBase* component) {
        if (component->getTypeUH() == type)
            return true;
        const TypeBase* own = typeOf(types, component->getTypeUH());
        return own != nullptr && doesTypeInheritFromType(own->getParentType(), type);
    });
}

ComponentBase* findComponentByTypeNameOrInherited(const TypeManager* types, const InstanceBase* instance,
                                                  const qz::string::DynamicString& name, std::string* lastMessage)
{
    const handle::UH type = types != nullptr ? types->findTypeUHByName(name) : handle::UH_NONE;
    if (type == handle::UH_NONE)
    {
        if (lastMessage != nullptr)
            *lastMessage = std::string("No type exists with given name ") + name.getChars() + "\".";
        return nullptr;
    }
    return findComponentByTypeOrInherited(types, instance, type);
}

TypeBase* findComponentTypeByTypeOrInherited(const TypeManager* types, const TypeBase* type, handle::UH wanted)
{
    if (type == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i < type->getNumComponentTypes(); ++i)
    {
        TypeBase* componentType = typeOf(types, type->getComponentType(i));
        if (componentType != nullptr && doesTypeInheritFromType(componentType, wanted))
            return componentType;
    }
    return nullptr;
}

bool doesTypeInheritFromType(const TypeBase* type, handle::UH wanted)
{
    // Bounded: a broken parent chain cannot loop forever.
    for (std::int32_t depth = 0; type != nullptr && depth < TypeBase::MAX_TYPE_DEPTH; ++depth)
    {
        if (type->getUnifiedHandle() == wanted)
            return true;
        type = type->getParentType();
    }
    return false;
}

bool doesTypeInheritFromType(const TypeManager* types, handle::UH type, handle::UH wanted)
{
    return type == wanted || doesTypeInheritFromType(typeOf(types, type), wanted);
}

bool doesTypeInheritFromType(const InstanceBase* instance, const TypeManager* types, handle::UH wanted)
{
    return instance != nullptr && doesTypeInheritFromType(types, instance->getTypeUH(), wanted);
}

bool isTypeInheritedFromTypeImpl(const TypeManager* types, bool recursive, handle::UH candidate, handle::UH base)
{
    if (types == nullptr || !TypeManager::isType(candidate) || !TypeManager::isType(base))
        return false;
    if (candidate == base)
        return true;
    if (!recursive)
        return false;
    const TypeBase* baseType = types->getTypeByUH(base);
    if (baseType == nullptr)
        return false;
    // Depth first, with a list: type trees from files may be deep.
    qz::container::Vector<const TypeBase*> pending;
    pending.pushBack(baseType);
    while (!pending.empty())
    {
        const TypeBase* current = pending.back();
        pending.popBack();
        for (std::int32_t i = current->getNumChildren() - 1; i >= 0; --i)
        {
            const TypeBase* child = current->getChild(i);
            if (child->getUnifiedHandle() == candidate)
                return true;
            if (child->getNumChildren() > 0 && !pending.pushBack(child))
                return false;
        }
    }
    return false;
}

bool isTypeInheritedFromType(const TypeManager* types, handle::UH candidate, handle::UH base, bool recursive)
{
    return isTypeInheritedFromTypeImpl(types, recursive, candidate, base);
}

bool anyTypeInheritsFrom(handle::UH candidate, qz::container::Vector<handle::UH> bases, const TypeManager* types)
{
    for (handle::UH base : bases)
    {
        if (isTypeInheritedFromTypeImpl(types, true, candidate, base))
            return true;
    }
    return false;
}

bool isTypeInheritedFromTypeName(const qz::string::DynamicString& baseName, const TypeManager* types,
                                 handle::UH candidate)
{
    const TypeBase* own = typeOf(types, candidate);
    if (own != nullptr && own->getName() == baseName)
        return true;
    const handle::UH base = types != nullptr ? types->findTypeUHByName(baseName) : handle::UH_NONE;
    return base != handle::UH_NONE && isTypeInheritedFromTypeImpl(types, true, candidate, base);
}

bool doesUHExist(const objectbase::ObjectManager* manager, handle::UH uh)
{
    return manager != nullptr && uh != handle::UH_NONE && manager->getObjectByUH(uh) != nullptr;
}

bool isUHType(const objectbase::ObjectManager* manager, handle::UH uh)
{
    return doesUHExist(manager, uh) && TypeBase::cast(manager->getObjectByUH(uh)) != nullptr;
}

bool isUHInstance(const objectbase::ObjectManager* manager, handle::UH uh)
{
    return doesUHExist(manager, uh) && InstanceBase::cast(manager->getObjectByUH(uh)) != nullptr;
}

} // namespace qz::engine::base::util
