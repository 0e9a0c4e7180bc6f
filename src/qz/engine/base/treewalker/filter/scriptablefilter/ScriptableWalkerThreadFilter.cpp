#include "qz/engine/base/treewalker/filter/scriptablefilter/ScriptableWalkerThreadFilter.h"

#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/sys/thread/CriticalSectionLock.h"

namespace qz::engine::base::treewalker::filter::scriptablefilter {

ScriptableWalkerThreadFilter::ScriptableWalkerThreadFilter(std::int32_t number, qz::script::LuaState* state,
                                                           const qz::string::DynamicString& objectScriptFileName,
                                                           const qz::string::DynamicString& objectFunctionName,
                                                           const qz::string::DynamicString& childScriptFileName,
                                                           const qz::string::DynamicString& childFunctionName)
    : m_objectFilter(number, state, objectScriptFileName, objectFunctionName),
      m_childFilter(number, state, childScriptFileName, childFunctionName)
{
}

bool ScriptableWalkerThreadFilter::doesFilterAllow(objectbase::IObject* object) const
{
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    return m_objectFilter.doesFilterAllow(object);
}

bool ScriptableWalkerThreadFilter::doesFilterAllowReport(treebase::IObjectTreeNode* node) const
{
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    return m_objectFilter.doesFilterAllow(node);
}

bool ScriptableWalkerThreadFilter::doesFilterAllowChildren(treebase::IObjectTreeNode* node) const
{
    qz::sys::thread::CriticalSectionLock lock(m_lock);
    return m_childFilter.doesFilterAllow(node);
}

} // namespace qz::engine::base::treewalker::filter::scriptablefilter
