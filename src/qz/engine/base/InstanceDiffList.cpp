#include "qz/engine/base/InstanceDiffList.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ClassFlags.h"

namespace qz::engine::base {

InstanceDiffList::~InstanceDiffList()
{
    clear();
}

void InstanceDiffList::listInstance(InstanceBase* instance)
{
    if (instance == nullptr || isListed(instance))
        return;
    const std::int32_t index = static_cast<std::int32_t>(m_instances.size());
    if (m_instances.pushBack(instance))
        instance->setDiffListIndex(index);
}

void InstanceDiffList::reportChanged(InstanceBase* instance)
{
    if (instance == nullptr || (instance->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED) != 0 ||
        (instance->getFlags() & objectbase::CLASS_FLAG_NO_SAVE) != 0)
        return;
    listInstance(instance);
}

void InstanceDiffList::forgetInstance(InstanceBase* instance)
{
    if (instance == nullptr)
        return;
    if (isListed(instance))
    {
        const std::uint32_t index = static_cast<std::uint32_t>(instance->getDiffListIndex());
        InstanceBase* last = m_instances[m_instances.size() - 1];
        m_instances[index] = last;
        last->setDiffListIndex(static_cast<std::int32_t>(index));
        m_instances.popBack();
        instance->setDiffListIndex(-1);
    }
    if ((instance->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED) == 0)
        m_deletedGUIDs.pushBack(instance->getGUID());
}

bool InstanceDiffList::isListed(const InstanceBase* instance) const
{
    if (instance == nullptr)
        return false;
    const std::int32_t index = instance->getDiffListIndex();
    return index >= 0 && static_cast<std::uint32_t>(index) < m_instances.size() &&
           m_instances[static_cast<std::uint32_t>(index)] == instance;
}

void InstanceDiffList::clear()
{
    for (std::uint32_t i = 0; i < m_instances.size(); ++i)
        m_instances[i]->setDiffListIndex(-1);
    m_instances.clear();
    m_deletedGUIDs.clear();
}

} // namespace qz::engine::base
