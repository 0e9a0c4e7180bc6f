#pragma once

#include "qz/engine/base/resourcebase/IResourceStatsListener.h"

#include <cstdint>
#include <map>

namespace qz::engine::base::resourcebase {

/// Running totals of the memory loaded resources use, per statistics category and over all
/// (category 0), with the peak of every figure, and the named extra allocations resources
/// register. Category 1 mirrors the renderer's texture totals. Main thread only.
class ResourceStatsManager : public IResourceStatsListener
{
public:
    static constexpr std::int32_t TOTALS_CATEGORY = 0;
    static constexpr std::int32_t RENDERER_TEXTURES_CATEGORY = 1;
    /// Categories 0 to PRESET_CATEGORIES - 1 exist from construction.
    static constexpr std::int32_t PRESET_CATEGORIES = 19;

    struct ResourceStats
    {
        std::int32_t memory = 0;
        std::int32_t graphicsMemory = 0;
        std::int32_t count = 0;
        std::int32_t peakMemory = 0;
        std::int32_t peakGraphicsMemory = 0;
        std::int32_t peakCount = 0;
    };

    struct ExtraAllocationStats
    {
        std::int32_t bytes = 0;
        std::int32_t graphicsBytes = 0;
        std::int32_t references = 0;
    };

    /// Names compared by identity: interned strings are equal exactly when their records are.
    struct IdentityLess
    {
        bool operator()(const qz::string::DynamicString& a, const qz::string::DynamicString& b) const
        {
            return a.getChars() < b.getChars();
        }
    };
    using ExtraAllocationMap = std::map<qz::string::DynamicString, ExtraAllocationStats, IdentityLess>;

    ResourceStatsManager();

    void resourceLoaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                        std::int32_t reserved) override;
    void resourceUnloaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                          std::int32_t reserved) override;
    void setRenderingModule(IRendererTextureStats* renderingModule) override;
    /// A name already registered gains a reference and keeps its first sizes.
    void extraAllocationAdded(std::int32_t category, qz::string::DynamicString name, std::int32_t bytes,
                              std::int32_t graphicsBytes) override;
    /// The entry loses a reference and goes with the last.
    void extraAllocationRemoved(std::int32_t category, qz::string::DynamicString name) override;

    /// The figures of a category; zeros for one never used.
    ResourceStats getStats(std::int32_t category) const;
    const std::map<std::int32_t, ExtraAllocationMap>& getExtraAllocations() const { return m_extraAllocationsByCategory; }

private:
    static void add(ResourceStats& stats, std::int32_t bytes, std::int32_t graphicsBytes, std::int32_t count);
    void refreshRendererFigures();

    std::map<std::int32_t, ResourceStats> m_statsByCategory;
    std::map<std::int32_t, ExtraAllocationMap> m_extraAllocationsByCategory;
    IRendererTextureStats* m_renderingModule = nullptr;
};

} // namespace qz::engine::base::resourcebase
