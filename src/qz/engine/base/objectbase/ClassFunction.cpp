#include "qz/engine/base/objectbase/ClassFunction.h"

#include "qz/util/SerializableFunctionBase.h"

namespace qz::engine::base::objectbase {

ClassFunction::ClassFunction(std::int32_t index, const char* name, qz::util::SerializableFunctionBase* function,
                             const char* signature)
    : index(index),
      name(qz::string::DynamicString::constructStatic(name)),
      signature(qz::string::DynamicString::constructStatic(signature)),
      function(function)
{
}

ClassFunction::~ClassFunction()
{
    delete function;
}

} // namespace qz::engine::base::objectbase
