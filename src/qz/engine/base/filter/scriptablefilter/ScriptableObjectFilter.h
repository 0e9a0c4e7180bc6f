#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/thread/CriticalSection.h"

#include <atomic>
#include <cstdint>

namespace qz::script {
class LuaState;
}

namespace qz::engine::base::filter::scriptablefilter {

/// An object filter whose test is a Lua function of a filter script: the function gets the
/// node's handle ("UH") and answers true to let it pass. Tests are serialised by the
/// filter's own lock, as they call into its Lua state.
class ScriptableObjectFilter : public IObjectFilter
{
public:
    /// Runs the script file in state and checks that functionName (dotted names reach into
    /// tables) is a function; either failure is reported, and the filter is made all the
    /// same (it then passes nothing). number is kept for the creator, unused here.
    ScriptableObjectFilter(std::int32_t number, qz::script::LuaState* state,
                           const qz::string::DynamicString& scriptFileName,
                           const qz::string::DynamicString& functionName);

    ScriptableObjectFilter(const ScriptableObjectFilter&) = delete;
    ScriptableObjectFilter& operator=(const ScriptableObjectFilter&) = delete;

    /// The function's answer: true or false, nil as false. Any other answer, an error or a
    /// missing function fails the object and is reported the first time only.
    bool doesFilterAllow(objectbase::IObject* object) const override;

    std::int32_t getNumber() const { return m_number; }
    const qz::string::DynamicString& getScriptFileName() const { return m_scriptFileName; }
    const qz::string::DynamicString& getFunctionName() const { return m_functionName; }

private:
    /// Calls the function under the lock; false when no boolean (or nil) came back.
    bool callFunction(objectbase::IObject* object, bool& allowed) const;

    std::int32_t m_number;
    qz::script::LuaState* m_state;
    qz::string::DynamicString m_scriptFileName;
    qz::string::DynamicString m_functionName;
    /// Set by the first failed call; walker threads may fail at the same time, and only one
    /// of them reports.
    mutable std::atomic<bool> m_reported{false};
    mutable qz::sys::thread::CriticalSection m_lock;
};

} // namespace qz::engine::base::filter::scriptablefilter
