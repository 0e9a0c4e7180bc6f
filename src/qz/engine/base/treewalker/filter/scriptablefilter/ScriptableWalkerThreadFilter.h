#pragma once

#include "qz/engine/base/filter/scriptablefilter/ScriptableObjectFilter.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/sys/thread/CriticalSection.h"

#include <cstdint>

namespace qz::engine::base::treewalker::filter::scriptablefilter {

/// A walker filter made of two Lua functions of filter scripts: the object test answers
/// passing and reporting, the child-iteration test descending. Every test runs under the
/// filter's lock, as both call into Lua.
class ScriptableWalkerThreadFilter : public IWalkerThreadFilter
{
public:
    /// number and state go unchanged to both scripted filters. Never fails: a script or
    /// function that cannot be found is reported by the scripted filter, whose test then
    /// passes nothing.
    ScriptableWalkerThreadFilter(std::int32_t number, qz::script::LuaState* state,
                                 const qz::string::DynamicString& objectScriptFileName,
                                 const qz::string::DynamicString& objectFunctionName,
                                 const qz::string::DynamicString& childScriptFileName,
                                 const qz::string::DynamicString& childFunctionName);

    bool doesFilterAllow(objectbase::IObject* object) const override;
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override;
    bool isStandalone() const override { return true; }
    IWalkerThreadFilter* createChained(IWalkerThreadFilter*) const override { return nullptr; }

private:
    qz::engine::base::filter::scriptablefilter::ScriptableObjectFilter m_objectFilter;
    qz::engine::base::filter::scriptablefilter::ScriptableObjectFilter m_childFilter;
    mutable qz::sys::thread::CriticalSection m_lock;
};

} // namespace qz::engine::base::treewalker::filter::scriptablefilter
