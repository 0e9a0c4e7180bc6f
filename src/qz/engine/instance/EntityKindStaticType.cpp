#include "qz/engine/instance/EntityKindStaticType.h"

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::instance {

void createKindStaticTypeWithComponent(base::typebase::TypeManager& manager,
                                       base::objectbase::ObjectClass* objectClass, const char* componentTypeName)
{
    base::typebase::TypeBase* type = manager.createStaticType(objectClass, false);
    const base::handle::UH component = manager.findTypeUHByName(qz::string::DynamicString(componentTypeName));
    if (type == nullptr || component == base::handle::UH())
        return;
    for (std::int32_t i = 0; i < type->getNumComponentTypes(); ++i)
        if (type->getComponentType(i) == component)
            return;
    type->addComponentType(component);
}

} // namespace qz::engine::instance
