#include "qz/engine/base/objectbase/SharedObjectClasses.h"

#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/lang/SingletonsHolder.h"

#include <unordered_set>

namespace qz::engine::base::objectbase {

template <typename Entry, typename List>
void SharedObjectClasses::deleteEachOnce(List listOf)
{
    std::unordered_set<Entry*> entries;
    for (auto& entry : m_classes)
    {
        for (Entry* member : listOf(*entry.second))
            entries.insert(member);
    }
    for (Entry* member : entries)
        delete member;
}

SharedObjectClasses::~SharedObjectClasses()
{
    // Member entries are shared by a class and every class below it (a replaced entry is
    // the replacing class's own); each goes once.
    deleteEachOnce<ClassFunction>([](const ObjectClass& c) -> const auto& { return c.getFunctions(); });
    deleteEachOnce<ObjectProperty>([](const ObjectClass& c) -> const auto& { return c.getProperties(); });
    deleteEachOnce<eventbase::ObjectEventListener>(
        [](const ObjectClass& c) -> const auto& { return c.getEventListeners(); });
    deleteEachOnce<ILuaSignalWrapper>([](const ObjectClass& c) -> const auto& { return c.getLuaSignalWrappers(); });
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
