#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

#include <cstdint>

namespace qz::engine::resource::filter {

/// The sizes a resource recorded for one platform selector, each a signed count of 512-byte
/// units. Resources that record their sizes answer this; the size filter reads a resource
/// that does not as having recorded 0 and 0.
class IRecordedResourceSizes
{
public:
    virtual ~IRecordedResourceSizes() = default;

    /// platform is 0 to 3 (Current, PC, PS3, Xbox360).
    virtual void getRecordedSizes(std::int32_t platform, std::int16_t& size, std::int16_t& graphicsSize) const = 0;
};

/// Admits a resource whose recorded sizes, for the class-wide platform selector, reach
/// both limits (in bytes, compared as signed 32-bit values); a limit of 0 asks nothing of
/// its size. Anything that is no resource, and everything while the selector lies outside
/// 0 to 3, is refused.
class ResourceSizeExceedsFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    /// Platform selectors.
    static constexpr std::int32_t PLATFORM_CURRENT = 0;
    static constexpr std::int32_t PLATFORM_PC = 1;
    static constexpr std::int32_t PLATFORM_PS3 = 2;
    static constexpr std::int32_t PLATFORM_XBOX360 = 3;
    /// Bytes in one unit of a recorded size.
    static constexpr std::int32_t SIZE_UNIT = 512;

    ResourceSizeExceedsFilter(std::int32_t sizeLimit, std::int32_t graphicsSizeLimit)
        : m_sizeLimit(sizeLimit), m_graphicsSizeLimit(graphicsSizeLimit)
    {
    }

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

    std::int32_t getSizeLimit() const { return m_sizeLimit; }
    std::int32_t getGraphicsSizeLimit() const { return m_graphicsSizeLimit; }
    /// Main thread only, never during a walk that uses the filter.
    void setSizeLimit(std::int32_t bytes) { m_sizeLimit = bytes; }
    void setGraphicsSizeLimit(std::int32_t bytes) { m_graphicsSizeLimit = bytes; }

    /// The class-wide platform selector, 0 (Current) at start; set on the main thread only.
    static std::int32_t getPlatform();
    static void setPlatform(std::int32_t platform);

private:
    std::int32_t m_sizeLimit;
    std::int32_t m_graphicsSizeLimit;
};

} // namespace qz::engine::resource::filter
