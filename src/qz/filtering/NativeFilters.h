#pragma once

#include <cstdint>

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base {
struct EnvTable;
}

namespace qz::engine::base::treewalker::filter {
class IWalkerThreadFilter;
}

namespace qz::engine::resource::filter {
class ResourceSizeExceedsFilter;
}

namespace qz::filtering {

class FilteringModule;

/// How many native filter names there are.
constexpr std::int32_t NATIVE_FILTER_COUNT = 54;

/// The native filter names in registration order, each with its ".qzfilt" ending.
const char* const* getNativeFilterNames();

/// Gives the registry of the environment's filtering module every native filter name, with
/// the legacy creator. A module whose registry has them already is left as it is.
void registerLegacyNativeFilters(const qz::engine::base::EnvTable* environment);
/// The same for a given module, entered in its environment or not.
void registerLegacyNativeFilters(FilteringModule& module);

/// The filter the module's registry makes for name; null for a null name, a name the
/// registry lacks (logged) or a creator that makes nothing.
qz::engine::base::treewalker::filter::IWalkerThreadFilter* createNewNativeFilter(FilteringModule* module,
                                                                                 const char* name);

/// A new filter for one of the native filter names, owned by the caller; null (logged) for
/// any other name. The object filters the result uses are shared and live until exit.
qz::engine::base::treewalker::filter::IWalkerThreadFilter* createLegacyNativeFilter(
    const qz::string::DynamicString& name);

/// The size filter whose main limit follows "CustomResourceSizeLimitKilobytes".
qz::engine::resource::filter::ResourceSizeExceedsFilter& getCustomMainSizeFilter();
/// The size filter whose graphics limit follows "CustomResourceGraphicsSizeLimitKilobytes".
qz::engine::resource::filter::ResourceSizeExceedsFilter& getCustomGraphicsSizeFilter();

} // namespace qz::filtering
