#pragma once

namespace qz::sys::compiler {

/// A code module that a run-time build produced.
class ICompiledModule
{
public:
    virtual ~ICompiledModule() = default;
    /// The address of a function the module exports; null when it has none of that name.
    virtual void* getFunction(const char* name) = 0;
};

} // namespace qz::sys::compiler
