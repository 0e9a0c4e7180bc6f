#include "qz/filtering/LegacyNativeFilterCreator.h"

#include "qz/filtering/NativeFilters.h"

namespace qz::filtering {

qz::engine::base::treewalker::filter::IWalkerThreadFilter* LegacyNativeFilterCreator::createFilter(
    const qz::string::DynamicString& name)
{
    return createLegacyNativeFilter(name);
}

LegacyNativeFilterCreator& LegacyNativeFilterCreator::getInstance()
{
    static LegacyNativeFilterCreator instance;
    return instance;
}

} // namespace qz::filtering
