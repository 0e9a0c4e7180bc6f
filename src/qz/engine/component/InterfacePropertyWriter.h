#pragma once

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <cstdint>
#include <type_traits>

namespace qz::engine::component {

/// The cached setters of interfaces: writes value into node through the
/// property name of interfaceClass (its index looked up once into cache), so
/// that the owner hears of the change as of any property write. Nothing happens
/// when the class has no such property.
template <typename Value>
void writeThroughInterfaceProperty(const base::objectbase::ObjectClass* interfaceClass, base::InstanceBase& node,
                                   const char* name, std::int32_t& cache, const Value& value)
{
    if (cache < 0)
    {
        const base::ObjectProperty* property = interfaceClass->findPropertyByName(qz::string::DynamicString(name));
        if (property == nullptr)
            return;
        cache = property->getIndex();
    }
    base::ObjectProperty* property = node.getProperty(cache);
    if (property == nullptr)
        return;
    if constexpr (std::is_same_v<Value, bool>)
        property->setBool(&node, value);
    else if constexpr (std::is_enum_v<Value>)
        property->setInt(&node, static_cast<std::int32_t>(value));
    else if constexpr (std::is_same_v<Value, std::int32_t>)
        property->setInt(&node, value);
    else if constexpr (std::is_same_v<Value, std::int8_t>)
        property->setChar(&node, value);
    else if constexpr (std::is_same_v<Value, float>)
        property->setFloat(&node, value);
    else if constexpr (std::is_same_v<Value, base::handle::UH>)
        property->setUH(&node, value);
    else if constexpr (std::is_same_v<Value, qz::math::VC3>)
        property->setVC3(&node, value);
    else if constexpr (std::is_same_v<Value, qz::math::QUAT>)
        property->setQUAT(&node, value);
    else
        property->setBitSet(&node, value);
}

} // namespace qz::engine::component
