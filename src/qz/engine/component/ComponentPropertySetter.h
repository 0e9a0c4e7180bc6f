#pragma once

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <type_traits>

namespace qz::engine::component {

/// The property of object named name, its index looked up once into cache.
inline base::ObjectProperty* cachedComponentProperty(base::treebase::IObjectTreeNode& object, const char* name,
                                                     std::int32_t& cache)
{
    if (cache < 0)
    {
        if (const base::ObjectProperty* property = object.findPropertyByName(qz::string::DynamicString(name)))
            cache = property->getIndex();
    }
    return cache < 0 ? nullptr : object.getProperty(cache);
}

/// A member setter of a component interface: writes value through the reflected property
/// (its index cached in cache), so that a change made by code is announced as an edit is.
template <typename Value>
void setThroughComponentProperty(base::treebase::IObjectTreeNode& object, const char* name, std::int32_t& cache,
                                 const Value& value)
{
    base::ObjectProperty* property = cachedComponentProperty(object, name, cache);
    if (property == nullptr)
        return;
    if constexpr (std::is_same_v<Value, bool>)
        property->setBool(&object, value);
    else if constexpr (std::is_same_v<Value, float>)
        property->setFloat(&object, value);
    else if constexpr (std::is_enum_v<Value>)
        property->setInt(&object, static_cast<std::int32_t>(value));
    else if constexpr (std::is_same_v<Value, std::int32_t>)
        property->setInt(&object, value);
    else if constexpr (std::is_same_v<Value, base::handle::UH>)
        property->setUH(&object, value);
    else if constexpr (std::is_same_v<Value, qz::math::Color3<float>>)
        property->setCOL(&object, value);
    else if constexpr (std::is_same_v<Value, qz::math::Vec3<float>>)
        property->setVC3(&object, value);
    else if constexpr (std::is_same_v<Value, qz::math::Quaternion<float>>)
        property->setQUAT(&object, value);
    else
        property->setDynamicString(&object, value);
}

} // namespace qz::engine::component

/// Declares the member setter set<Name>(value) of a component interface, going through the
/// reflected property "Name".
#define QZ_COMPONENT_PROPERTY_SETTER(Value, Name)                                                                  \
    void set##Name(const Value& value)                                                                           \
    {                                                                                                            \
        static std::int32_t cache = -1;                                                                          \
        ::qz::engine::component::setThroughComponentProperty(*this, #Name, cache, value);                        \
    }
