#pragma once

#include <functional>
#include <map>

namespace qz::container {

/// The engine's ordered map: the standard library's tree under the engine's name, used
/// for process-wide name tables held in singletons.
template <typename K, typename V, typename Compare = std::less<K>>
using Map = std::map<K, V, Compare>;

} // namespace qz::container
