#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/Layer.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/filtering/EnvPointer.h"
#include "qz/filtering/ResourceSizeFilteringPlatform.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

struct lua_State;

namespace qz::engine::base::treewalker::filter::commonfilter {
class MultiLevelWalkerThreadFilter;
}

namespace qz::filtering {

class FilterResource;
class INativeFilterCreator;

/// The module through which the editor's scripts search and filter object trees. It keeps
/// the editor's search texts and layer settings (each setter also updates the process-wide
/// state that the search and layer filters read when a walk chains them), the editor's
/// multi-level filter strings, the live filter resources and the native filter registry,
/// and gives scripts the branch walks of the namespace "filtering". Main thread only.
class FilteringModule : public qz::engine::module::AbstractModule
{
    QZ_OBJECT(FilteringModule, qz::engine::module::AbstractModule)

public:
    /// The module's bookkeeping: live filter resources and the native filter registry.
    class Impl;

    /// Registers the file extension "qzfilt" for filter resources and enters the module as
    /// its environment's filtering module (when none is entered).
    explicit FilteringModule(EnvPointer* environment = nullptr);
    /// Deletes the live filter resources unless stopping did, then leaves the environment.
    ~FilteringModule() override;

    /// Marks the module started and gives its registry the native filters.
    bool start() override;
    /// Deletes every live filter resource, then stops as every module does.
    void stop() override;

    // Search texts: each setter also writes the shared text of its search filter.
    const qz::string::DynamicString& getInstanceSearchString() const { return m_instanceSearchString; }
    void setInstanceSearchString(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getTypeSearchString() const { return m_typeSearchString; }
    void setTypeSearchString(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getResourceSearchString() const { return m_resourceSearchString; }
    void setResourceSearchString(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getChooseObjectDialogClassString() const
    {
        return m_chooseObjectDialogClassString;
    }
    void setChooseObjectDialogClassString(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getChooseObjectDialogSearchString() const
    {
        return m_chooseObjectDialogSearchString;
    }
    void setChooseObjectDialogSearchString(const qz::string::DynamicString& text);
    const qz::string::DynamicString& getAddComponentTypeDialogSearchString() const
    {
        return m_addComponentTypeDialogSearchString;
    }
    void setAddComponentTypeDialogSearchString(const qz::string::DynamicString& text);

    // Layers: the setters also write the shared masks of the layer filters.
    std::int32_t getVisibleLayers() const { return m_visibleLayers; }
    void setVisibleLayers(std::int32_t mask);
    qz::engine::base::Layer getActiveLayer() const { return m_activeLayer; }
    /// The shared active-layer mask gets the bit of the layer taken modulo 32.
    void setActiveLayer(qz::engine::base::Layer layer);

    // Multi-level filter strings of the editor's views, stored as given.
    const qz::string::DynamicString& getHighlightFilterString() const { return m_highlightFilterString; }
    void setHighlightFilterString(const qz::string::DynamicString& text) { m_highlightFilterString = text; }
    const qz::string::DynamicString& getSelectionFilterString() const { return m_selectionFilterString; }
    void setSelectionFilterString(const qz::string::DynamicString& text) { m_selectionFilterString = text; }
    const qz::string::DynamicString& getRecentFilterString() const { return m_recentFilterString; }
    void setRecentFilterString(const qz::string::DynamicString& text) { m_recentFilterString = text; }
    const qz::string::DynamicString& getDebugVisualizeFilterString() const { return m_debugVisualizeFilterString; }
    void setDebugVisualizeFilterString(const qz::string::DynamicString& text) { m_debugVisualizeFilterString = text; }
    const qz::string::DynamicString& getVisibilityFilterString() const { return m_visibilityFilterString; }
    void setVisibilityFilterString(const qz::string::DynamicString& text) { m_visibilityFilterString = text; }
    const qz::string::DynamicString& getInstanceFilterString() const { return m_instanceFilterString; }
    void setInstanceFilterString(const qz::string::DynamicString& text) { m_instanceFilterString = text; }
    const qz::string::DynamicString& getTypeFilterString() const { return m_typeFilterString; }
    void setTypeFilterString(const qz::string::DynamicString& text) { m_typeFilterString = text; }
    const qz::string::DynamicString& getResourceFilterString() const { return m_resourceFilterString; }
    void setResourceFilterString(const qz::string::DynamicString& text) { m_resourceFilterString = text; }
    const qz::string::DynamicString& getChooseObjectDialogFilterString() const
    {
        return m_chooseObjectDialogFilterString;
    }
    void setChooseObjectDialogFilterString(const qz::string::DynamicString& text)
    {
        m_chooseObjectDialogFilterString = text;
    }
    const qz::string::DynamicString& getAddComponentTypeDialogFilterString() const
    {
        return m_addComponentTypeDialogFilterString;
    }
    void setAddComponentTypeDialogFilterString(const qz::string::DynamicString& text)
    {
        m_addComponentTypeDialogFilterString = text;
    }
    const qz::string::DynamicString& getModuleTreeFilterString() const { return m_moduleTreeFilterString; }
    void setModuleTreeFilterString(const qz::string::DynamicString& text) { m_moduleTreeFilterString = text; }

    /// The number of live filter resources.
    std::int32_t getAmountOfFilters() const;

    // Resource size filtering.
    ResourceSizeFilteringPlatform getResourceSizeFilteringPlatform() const { return m_resourceSizeFilteringPlatform; }
    /// A value 0 to 3 also selects the platform of the resource size filters; any other
    /// value is only stored.
    void setResourceSizeFilteringPlatform(ResourceSizeFilteringPlatform platform);
    std::int32_t getCustomResourceSizeLimitKilobytes() const { return m_customResourceSizeLimitKilobytes; }
    /// Also sets the main limit of the custom size filter to the value in bytes.
    void setCustomResourceSizeLimitKilobytes(std::int32_t kilobytes);
    std::int32_t getCustomResourceGraphicsSizeLimitKilobytes() const
    {
        return m_customResourceGraphicsSizeLimitKilobytes;
    }
    /// Also sets the graphics limit of the custom graphics size filter to the value in bytes.
    void setCustomResourceGraphicsSizeLimitKilobytes(std::int32_t kilobytes);

    // Live filter resources.
    /// Appends the resource to the live list (filter resources do this when made).
    void registerFilterResource(FilterResource* resource);
    /// Removes the resource's first entry; the others keep their order.
    void unregisterFilterResource(FilterResource* resource);
    const qz::container::Vector<FilterResource*>& getFilterResources() const;
    /// The first live filter resource whose tree-node name is name; null when none.
    FilterResource* findFilterResourceByName(const qz::string::DynamicString& name) const;
    /// The first live filter resource whose resource name is name, and its index in the
    /// live list; null (index -1) when none.
    FilterResource* findFilterResourceByResourceName(const qz::string::DynamicString& name,
                                                     std::int32_t* index = nullptr) const;
    /// Deletes every live filter resource through the resource manager.
    void unloadAllFilterResources();

    /// A new multi-level filter from its text form; never null, owned by the caller, and
    /// valid only while the filter resources it names live.
    qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter*
    parseNewMultiLevelFilterFromString(const char* text);

    // Native filter registry.
    /// Enters name -> creator (not owned); a name entered before keeps its creator and the
    /// duplicate is logged.
    void registerNativeFilterCreator(const qz::string::DynamicString& name, INativeFilterCreator* creator);
    /// The creator entered for name, or null.
    INativeFilterCreator* findNativeFilterCreator(const qz::string::DynamicString& name) const;
    std::int32_t getNativeFilterCreatorCount() const;

    /// The filtering module entered in the environment of table, or null.
    static FilteringModule* findInEnvironment(const qz::engine::base::EnvTable* table);

    // The script functions of the class; their names as scripts see them.
    /// "filterTreeBranch" (module, root, FilterResource, depth, includeAncestors).
    static int filterTreeBranchForLua(lua_State* L);
    /// "filterTreeBranchUsingMultiLevelFilter" (module, root, text, depth, includeAncestors).
    static int filterTreeBranchUsingMultiLevelFilterForLua(lua_State* L);
    /// "filterTreeBranchWithDepth": as filterTreeBranch, with (node, depth) pairs.
    static int filterTreeBranchWithDepthForLua(lua_State* L);
    /// "filterTreeBranchUsingMultiLevelFilterWithDepth".
    static int filterTreeBranchUsingMultiLevelFilterWithDepthForLua(lua_State* L);
    /// "doesNodeMatchFilter" (module, node, FilterResource).
    static int doesNodeMatchFilterForLua(lua_State* L);
    /// "doesNodeMatchMultiLevelFilter" (module, node, text).
    static int doesNodeMatchMultiLevelFilterForLua(lua_State* L);

private:
    qz::string::DynamicString m_instanceSearchString;
    qz::string::DynamicString m_typeSearchString;
    qz::string::DynamicString m_resourceSearchString;
    qz::string::DynamicString m_chooseObjectDialogClassString;
    qz::string::DynamicString m_chooseObjectDialogSearchString;
    qz::string::DynamicString m_addComponentTypeDialogSearchString;
    std::int32_t m_visibleLayers = 0;
    qz::engine::base::Layer m_activeLayer = qz::engine::base::LayerDefault;
    qz::string::DynamicString m_highlightFilterString;
    qz::string::DynamicString m_selectionFilterString;
    qz::string::DynamicString m_recentFilterString;
    qz::string::DynamicString m_debugVisualizeFilterString;
    qz::string::DynamicString m_visibilityFilterString;
    qz::string::DynamicString m_instanceFilterString;
    qz::string::DynamicString m_typeFilterString;
    qz::string::DynamicString m_resourceFilterString;
    qz::string::DynamicString m_chooseObjectDialogFilterString;
    qz::string::DynamicString m_addComponentTypeDialogFilterString;
    qz::string::DynamicString m_moduleTreeFilterString;
    ResourceSizeFilteringPlatform m_resourceSizeFilteringPlatform = ResourceSizeFilteringPlatformCurrent;
    std::int32_t m_customResourceSizeLimitKilobytes = 0;
    std::int32_t m_customResourceGraphicsSizeLimitKilobytes = 0;
    Impl* m_impl;
};

/// Makes FilteringModule objects ("Filt") for the application.
using FilteringModuleFactory = qz::engine::base::objectbase::ObjectFactory<FilteringModule, EnvPointer>;

} // namespace qz::filtering
