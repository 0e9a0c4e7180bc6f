#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::util {
class SerializableFunctionBase;
}

namespace qz::engine::base::objectbase {

/// One callable member function of a class, as deferred calls, network calls and
/// recordings reach it: its position in the class's function table, its name and
/// parameter text, and the callable that reads the arguments from a stream and calls it.
/// Entries live for the whole run; derived classes' tables point at the same entries.
struct ClassFunction
{
    /// Index -1, empty texts, no callable.
    ClassFunction() = default;
    /// Both texts are interned permanently; the callable is owned from now on.
    ClassFunction(std::int32_t index, const char* name, qz::util::SerializableFunctionBase* function,
                  const char* signature);
    ~ClassFunction();

    ClassFunction(const ClassFunction&) = delete;
    ClassFunction& operator=(const ClassFunction&) = delete;

    std::int32_t index = -1;
    qz::string::DynamicString name;
    qz::string::DynamicString signature;
    qz::util::SerializableFunctionBase* function = nullptr;
};

} // namespace qz::engine::base::objectbase
