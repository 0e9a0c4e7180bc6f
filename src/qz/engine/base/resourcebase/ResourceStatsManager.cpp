#include "qz/engine/base/resourcebase/ResourceStatsManager.h"

#include <algorithm>

namespace qz::engine::base::resourcebase {

namespace {

/// Texture and model loads change what the renderer holds.
bool changesRendererFigures(std::int32_t category)
{
    return category == 2 || category == 4;
}

/// Sums wrap as unsigned rather than overflow: the figures are reports, not sizes.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

ResourceStatsManager::ResourceStatsManager()
{
    for (std::int32_t category = 0; category < PRESET_CATEGORIES; ++category)
    {
        m_statsByCategory[category] = ResourceStats();
        m_extraAllocationsByCategory[category] = ExtraAllocationMap();
    }
}

void ResourceStatsManager::add(ResourceStats& stats, std::int32_t bytes, std::int32_t graphicsBytes,
                               std::int32_t count)
{
    stats.memory = wrappingAdd(stats.memory, bytes);
    stats.graphicsMemory = wrappingAdd(stats.graphicsMemory, graphicsBytes);
    stats.count = wrappingAdd(stats.count, count);
    stats.peakMemory = std::max(stats.peakMemory, stats.memory);
    stats.peakGraphicsMemory = std::max(stats.peakGraphicsMemory, stats.graphicsMemory);
    stats.peakCount = std::max(stats.peakCount, stats.count);
}

void ResourceStatsManager::resourceLoaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                                          std::int32_t /*reserved*/)
{
    add(m_statsByCategory[category], bytes, graphicsBytes, 1);
    if (changesRendererFigures(category))
        refreshRendererFigures();
    add(m_statsByCategory[TOTALS_CATEGORY], bytes, graphicsBytes, 1);
}

void ResourceStatsManager::resourceUnloaded(std::int32_t category, std::int32_t bytes, std::int32_t graphicsBytes,
                                            std::int32_t /*reserved*/)
{
    // Unsigned negation: the most negative int subtracts without overflow.
    const auto negate = [](std::int32_t value) {
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    };
    add(m_statsByCategory[category], negate(bytes), negate(graphicsBytes), -1);
    if (changesRendererFigures(category))
        refreshRendererFigures();
    add(m_statsByCategory[TOTALS_CATEGORY], negate(bytes), negate(graphicsBytes), -1);
}

void ResourceStatsManager::refreshRendererFigures()
{
    if (m_renderingModule == nullptr)
        return;
    ResourceStats& stats = m_statsByCategory[RENDERER_TEXTURES_CATEGORY];
    stats.graphicsMemory = m_renderingModule->getTotalTextureMemory();
    stats.count = m_renderingModule->getTextureCount();
    stats.peakGraphicsMemory = std::max(stats.peakGraphicsMemory, stats.graphicsMemory);
    stats.peakCount = std::max(stats.peakCount, stats.count);
}

void ResourceStatsManager::setRenderingModule(IRendererTextureStats* renderingModule)
{
    m_renderingModule = renderingModule;
}

void ResourceStatsManager::extraAllocationAdded(std::int32_t category, qz::string::DynamicString name,
                                                std::int32_t bytes, std::int32_t graphicsBytes)
{
    // A category outside the preset range gets its name map on first use.
    ExtraAllocationMap& names = m_extraAllocationsByCategory[category];
    auto [entry, inserted] = names.emplace(name, ExtraAllocationStats{bytes, graphicsBytes, 1});
    if (!inserted)
        ++entry->second.references;
}

void ResourceStatsManager::extraAllocationRemoved(std::int32_t category, qz::string::DynamicString name)
{
    auto names = m_extraAllocationsByCategory.find(category);
    if (names == m_extraAllocationsByCategory.end())
        return;
    auto entry = names->second.find(name);
    if (entry == names->second.end())
        return;
    if (--entry->second.references <= 0)
        names->second.erase(entry);
}

ResourceStatsManager::ResourceStats ResourceStatsManager::getStats(std::int32_t category) const
{
    auto found = m_statsByCategory.find(category);
    return found != m_statsByCategory.end() ? found->second : ResourceStats();
}

} // namespace qz::engine::base::resourcebase
