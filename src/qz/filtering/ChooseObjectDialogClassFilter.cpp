#include "qz/filtering/ChooseObjectDialogClassFilter.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/filtering/FilterSharedState.h"

namespace qz::filtering {

namespace {

bool hasClassOrComponentOfClass(qz::engine::base::objectbase::IObject* object, const qz::string::DynamicString& name)
{
    if (object == nullptr)
        return false;
    // Interned names: letter case matters.
    if (object->getObjectClass()->isOfClassName(name))
        return true;
    if (auto* instance = dynamic_cast<qz::engine::base::InstanceBase*>(object))
    {
        const std::int32_t count = instance->getNumComponents();
        for (std::int32_t i = 0; i < count; ++i)
        {
            if (hasClassOrComponentOfClass(instance->getComponent(i), name))
                return true;
        }
    }
    return false;
}

bool passesClassTest(qz::engine::base::objectbase::IObject* object)
{
    const qz::string::DynamicString& name = getChooseObjectDialogClassString();
    return name.isEmpty() || hasClassOrComponentOfClass(object, name);
}

} // namespace

bool ChooseObjectDialogClassFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return passesClassTest(object);
}

bool ChooseObjectDialogClassFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return passesClassTest(node);
}

} // namespace qz::filtering
