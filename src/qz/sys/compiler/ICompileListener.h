#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

namespace qz::sys::compiler {

class ICompiledModule;

/// Hears how a run-time build ended.
class ICompileListener
{
public:
    virtual ~ICompileListener() = default;
    /// Called on the thread that runs the frame; the lists are valid during the call only.
    virtual void onCompileFinished(bool success, const qz::container::Vector<ICompiledModule*>& modules,
                                   const qz::container::Vector<qz::string::DynamicString>& names) = 0;
};

} // namespace qz::sys::compiler
