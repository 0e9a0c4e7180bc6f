#pragma once

#include <cstdint>

// Names of the array value kinds, for code that passes arrays by reference without needing
// their layout (the property interface, the stream and script bridges). PropertyArray.h
// defines the template.

namespace qz::math {
template <typename T>
struct Vec2;
template <typename T>
struct Vec3;
template <typename T>
struct Vec4;
template <typename T>
struct Quaternion;
template <typename T>
struct Color3;
} // namespace qz::math

namespace qz::string {
class DynamicString;
class TemporaryHeapString;
} // namespace qz::string

namespace qz::engine::base::handle {
class UH;
struct StateContextHandle;
struct GlobalContextHandle;
} // namespace qz::engine::base::handle

namespace qz::engine::base {

template <typename T>
class PropertyArray;

using IntPropertyArray = PropertyArray<std::int32_t>;
using FloatPropertyArray = PropertyArray<float>;
using UHPropertyArray = PropertyArray<handle::UH>;
using VC2PropertyArray = PropertyArray<qz::math::Vec2<float>>;
using VC3PropertyArray = PropertyArray<qz::math::Vec3<float>>;
using VC4PropertyArray = PropertyArray<qz::math::Vec4<float>>;
using QUATPropertyArray = PropertyArray<qz::math::Quaternion<float>>;
using COLPropertyArray = PropertyArray<qz::math::Color3<float>>;
using DynamicStringPropertyArray = PropertyArray<qz::string::DynamicString>;
using TemporaryHeapStringPropertyArray = PropertyArray<qz::string::TemporaryHeapString>;
using StateContextHandlePropertyArray = PropertyArray<handle::StateContextHandle>;
using GlobalContextHandlePropertyArray = PropertyArray<handle::GlobalContextHandle>;

} // namespace qz::engine::base
