#include "qz/engine/base/objectbase/SharedObjectClasses.h"

#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/lang/SingletonsHolder.h"

#include <unordered_set>

namespace qz::engine::base::objectbase {

SharedObjectClasses::~SharedObjectClasses()
{
    // Function entries are shared by a class and every class below it; each goes once.
    std::unordered_set<ClassFunction*> functions;
    for (auto& entry : m_classes)
    {
        for (ClassFunction* function : entry.second->getFunctions())
            functions.insert(function);
    }
    for (ClassFunction* function : functions)
        delete function;
    for (auto& entry : m_classes)
        delete entry.second;
}

SharedObjectClasses* SharedObjectClasses::getInstance()
{
    static SharedObjectClasses* instance = nullptr;
    return qz::lang::getSingleton(instance);
}

ObjectClass* SharedObjectClasses::find(std::uint32_t classId) const
{
    auto found = m_classes.find(classId);
    return found != m_classes.end() ? found->second : nullptr;
}

bool SharedObjectClasses::add(ObjectClass* objectClass)
{
    return m_classes.emplace(objectClass->getClassId(), objectClass).second;
}

} // namespace qz::engine::base::objectbase
