#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base::resourcebase {

/// The renderer's texture totals, as the statistics take them after every texture or
/// model load and unload.
class IRendererTextureStats
{
public:
    virtual ~IRendererTextureStats() = default;

    virtual std::int32_t getTotalTextureMemory() const = 0;
    virtual std::int32_t getTextureCount() const = 0;
};

/// Hears every resource load and unload with its memory figures, and the named extra
/// allocations resources register. The last argument of the load and unload reports is
/// reserved: callers pass 0.
class IResourceStatsListener
{
public:
    virtual ~IResourceStatsListener() = default;

    virtual void resourceLoaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                                std::int32_t reserved) = 0;
    virtual void resourceUnloaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                                  std::int32_t reserved) = 0;
    /// The source of the renderer's texture figures; null: none.
    virtual void setRenderingModule(IRendererTextureStats* renderingModule) = 0;
    virtual void extraAllocationAdded(std::int32_t category, qz::string::DynamicString name, std::int32_t bytes,
                                      std::int32_t graphicsBytes) = 0;
    virtual void extraAllocationRemoved(std::int32_t category, qz::string::DynamicString name) = 0;
};

} // namespace qz::engine::base::resourcebase
