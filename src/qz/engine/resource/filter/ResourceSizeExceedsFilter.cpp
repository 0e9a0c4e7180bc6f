#include "qz/engine/resource/filter/ResourceSizeExceedsFilter.h"

#include "qz/engine/base/resourcebase/ResourceBase.h"

namespace qz::engine::resource::filter {

namespace {

std::int32_t platformSelector = ResourceSizeExceedsFilter::PLATFORM_CURRENT;

} // namespace

bool ResourceSizeExceedsFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    auto* resource = dynamic_cast<qz::engine::base::resourcebase::ResourceBase*>(object);
    if (resource == nullptr)
        return false;
    const std::int32_t platform = getPlatform();
    if (platform < PLATFORM_CURRENT || platform > PLATFORM_XBOX360)
        return false;
    std::int16_t size = 0;
    std::int16_t graphicsSize = 0;
    if (auto* recorded = dynamic_cast<const IRecordedResourceSizes*>(resource))
        recorded->getRecordedSizes(platform, size, graphicsSize);
    // A 16-bit count times 512 always fits in 32 bits.
    return static_cast<std::int32_t>(size) * SIZE_UNIT >= getSizeLimit() &&
           static_cast<std::int32_t>(graphicsSize) * SIZE_UNIT >= getGraphicsSizeLimit();
}

std::int32_t ResourceSizeExceedsFilter::getPlatform()
{
    return platformSelector;
}

void ResourceSizeExceedsFilter::setPlatform(std::int32_t platform)
{
    platformSelector = platform;
}

} // namespace qz::engine::resource::filter
