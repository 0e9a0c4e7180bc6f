#include "qz/filtering/FilteringModule.h"

#include "qz/engine/base/LayerEnumDescription.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/engine/resource/filter/ResourceSizeExceedsFilter.h"
#include "qz/filtering/FilterResource.h"
#include "qz/filtering/FilterSharedState.h"
#include "qz/filtering/IFilterResourceFinder.h"
#include "qz/filtering/MultiLevelFilterString.h"
#include "qz/filtering/NativeFilters.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/ScriptLog.h"

#include <boost/unordered_map.hpp>

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace qz::filtering {

namespace resourcebase = qz::engine::base::resourcebase;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter;
using qz::engine::resource::filter::ResourceSizeExceedsFilter;
using qz::string::DynamicString;

namespace {

/// Interned strings are equal exactly when their characters are the same record.
struct InternedStringHash
{
    std::size_t operator()(const DynamicString& text) const noexcept
    {
        return std::hash<const char*>()(text.getChars());
    }
};

/// Kilobytes as a byte count of the size filters. Large settings saturate instead of
/// wrapping round to a small or negative limit.
std::int32_t kilobytesToBytes(std::int32_t kilobytes)
{
    const std::int64_t bytes = static_cast<std::int64_t>(kilobytes) * 1024;
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (bytes < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(bytes);
}

resourcebase::ResourceManager* resourceManagerOf(const qz::engine::base::EnvTable* table)
{
    resourcebase::ResourceEnv* env = resourcebase::findResourceEnv(table);
    return env != nullptr ? env->resourceManager : nullptr;
}

} // namespace

class FilteringModule::Impl : public IFilterResourceFinder
{
public:
    explicit Impl(qz::engine::base::EnvTable* environment) : m_environment(environment)
    {
        if (resourcebase::ResourceManager* manager = resourceManagerOf(environment))
            manager->addResourceExtension("qzfilt", qz::engine::base::objectbase::makeClassId("FRes"));
    }

    ~Impl() override
    {
        if (m_initialised)
            unloadAllFilterResources();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void setInitialised(bool initialised) { m_initialised = initialised; }

    void registerFilterResource(FilterResource* resource) { m_filterResources.pushBack(resource); }
    void unregisterFilterResource(FilterResource* resource) { m_filterResources.remove(resource); }
    const qz::container::Vector<FilterResource*>& getFilterResources() const { return m_filterResources; }

    void unloadAllFilterResources()
    {
        m_initialised = false;
        resourcebase::ResourceManager* manager = resourceManagerOf(m_environment);
        while (!m_filterResources.empty())
        {
            FilterResource* resource = m_filterResources[0];
            // Drops its file-name entry when it is the resource's own, deletes it (its
            // destructor leaves this list) and tells the resource tree.
            if (manager != nullptr)
                manager->deleteResource(resource);
            else if (qz::engine::base::objectbase::ObjectManager* objectManager = resource->getObjectManager())
                objectManager->deleteObject(resource);
            // A resource that could not be deleted, or that lives in another environment
            // and so did not leave this list, is dropped from it: the loop must end.
            if (!m_filterResources.empty() && m_filterResources[0] == resource)
                m_filterResources.remove(resource);
        }
    }

    FilterResource* findFilterResourceByName(const DynamicString& name) const
    {
        for (FilterResource* resource : m_filterResources)
        {
            if (resource->getName() == name)
                return resource;
        }
        return nullptr;
    }

    FilterResource* findFilterResourceByResourceName(const DynamicString& name, std::int32_t* index) const
    {
        for (std::uint32_t at = 0; at < m_filterResources.size(); ++at)
        {
            if (m_filterResources[at]->getName() == name)
            {
                if (index != nullptr)
                    *index = static_cast<std::int32_t>(at);
                return m_filterResources[at];
            }
        }
        if (index != nullptr)
            *index = -1;
        return nullptr;
    }

    MultiLevelWalkerThreadFilter* parseNewMultiLevelFilterFromString(const char* text)
    {
        return parseNewMultiLevelFilterFromStringForReal(text);
    }

    MultiLevelWalkerThreadFilter* parseNewMultiLevelFilterFromStringForReal(const char* text)
    {
        return parseMultiLevelFilterString(text, *this);
    }

    // IFilterResourceFinder: a found resource is loaded before its filter is handed out.
    IWalkerThreadFilter* findFilterByResourceName(const DynamicString& name) override
    {
        FilterResource* resource = findFilterResourceByResourceName(name, nullptr);
        return resource != nullptr ? resource->getFilter() : nullptr;
    }
    IWalkerThreadFilter* findFilterByNodeName(const DynamicString& name) override
    {
        FilterResource* resource = findFilterResourceByName(name);
        return resource != nullptr ? resource->getFilter() : nullptr;
    }

    void registerNativeFilterCreator(const DynamicString& name, INativeFilterCreator* creator)
    {
        if (m_nativeFilterCreators.find(name) != m_nativeFilterCreators.end())
        {
            const std::string text = "\"" + std::string(name.toStringView()) + "\".";
            qz::script::ScriptLog::warning("qz::filtering::FilterResource::registerNativeFilterCreator",
                                           "Duplicate registration native filter creator function with the name ",
                                           text.c_str());
        }
        // An entry present already is kept.
        m_nativeFilterCreators.emplace(name, creator);
    }

    INativeFilterCreator* findNativeFilterCreator(const DynamicString& name) const
    {
        auto found = m_nativeFilterCreators.find(name);
        return found != m_nativeFilterCreators.end() ? found->second : nullptr;
    }

    std::int32_t getNativeFilterCreatorCount() const
    {
        return static_cast<std::int32_t>(m_nativeFilterCreators.size());
    }

private:
    qz::engine::base::EnvTable* m_environment;
    qz::container::Vector<FilterResource*> m_filterResources;
    boost::unordered_map<DynamicString, INativeFilterCreator*, InternedStringHash> m_nativeFilterCreators;
    bool m_initialised = false;
};

FilteringModule::FilteringModule(EnvPointer* environment)
    : AbstractModule(environment), m_impl(nullptr)
{
    m_impl = new Impl(getEnvironment());
    if (FilteringEnv* env = findFilteringEnv(getEnvironment()); env != nullptr && env->filteringModule == nullptr)
        env->filteringModule = this;
}

FilteringModule::~FilteringModule()
{
    delete m_impl;
    m_impl = nullptr;
    if (FilteringEnv* env = findFilteringEnv(getEnvironment()); env != nullptr && env->filteringModule == this)
        env->filteringModule = nullptr;
}

bool FilteringModule::start()
{
    if (!AbstractModule::start())
        return false;
    m_impl->setInitialised(true);
    registerLegacyNativeFilters(*this);
    return true;
}

void FilteringModule::stop()
{
    m_impl->unloadAllFilterResources();
    AbstractModule::stop();
}

void FilteringModule::setInstanceSearchString(const DynamicString& text)
{
    m_instanceSearchString = text;
    qz::filtering::getInstanceSearchString() = text;
}

void FilteringModule::setTypeSearchString(const DynamicString& text)
{
    m_typeSearchString = text;
    qz::filtering::getTypeSearchString() = text;
}

void FilteringModule::setResourceSearchString(const DynamicString& text)
{
    m_resourceSearchString = text;
    qz::filtering::getResourceSearchString() = text;
}

void FilteringModule::setChooseObjectDialogClassString(const DynamicString& text)
{
    m_chooseObjectDialogClassString = text;
    qz::filtering::getChooseObjectDialogClassString() = text;
}

void FilteringModule::setChooseObjectDialogSearchString(const DynamicString& text)
{
    m_chooseObjectDialogSearchString = text;
    qz::filtering::getChooseObjectDialogSearchString() = text;
}

void FilteringModule::setAddComponentTypeDialogSearchString(const DynamicString& text)
{
    m_addComponentTypeDialogSearchString = text;
    qz::filtering::getAddComponentTypeDialogSearchString() = text;
}

void FilteringModule::setVisibleLayers(std::int32_t mask)
{
    m_visibleLayers = mask;
    visibleLayersMask = static_cast<std::uint32_t>(mask);
}

void FilteringModule::setActiveLayer(qz::engine::base::Layer layer)
{
    m_activeLayer = layer;
    setActiveLayerMaskFromLayer(layer);
}

std::int32_t FilteringModule::getAmountOfFilters() const
{
    return static_cast<std::int32_t>(m_impl->getFilterResources().size());
}

void FilteringModule::setResourceSizeFilteringPlatform(ResourceSizeFilteringPlatform platform)
{
    m_resourceSizeFilteringPlatform = platform;
    if (platform >= ResourceSizeFilteringPlatformCurrent && platform <= ResourceSizeFilteringPlatformXbox360)
        ResourceSizeExceedsFilter::setPlatform(platform);
}

void FilteringModule::setCustomResourceSizeLimitKilobytes(std::int32_t kilobytes)
{
    m_customResourceSizeLimitKilobytes = kilobytes;
    getCustomMainSizeFilter().setSizeLimit(kilobytesToBytes(kilobytes));
}

void FilteringModule::setCustomResourceGraphicsSizeLimitKilobytes(std::int32_t kilobytes)
{
    m_customResourceGraphicsSizeLimitKilobytes = kilobytes;
    getCustomGraphicsSizeFilter().setGraphicsSizeLimit(kilobytesToBytes(kilobytes));
}

void FilteringModule::registerFilterResource(FilterResource* resource)
{
    m_impl->registerFilterResource(resource);
}

void FilteringModule::unregisterFilterResource(FilterResource* resource)
{
    m_impl->unregisterFilterResource(resource);
}

const qz::container::Vector<FilterResource*>& FilteringModule::getFilterResources() const
{
    return m_impl->getFilterResources();
}

FilterResource* FilteringModule::findFilterResourceByName(const DynamicString& name) const
{
    return m_impl->findFilterResourceByName(name);
}

FilterResource* FilteringModule::findFilterResourceByResourceName(const DynamicString& name,
                                                                  std::int32_t* index) const
{
    return m_impl->findFilterResourceByResourceName(name, index);
}

void FilteringModule::unloadAllFilterResources()
{
    m_impl->unloadAllFilterResources();
}

MultiLevelWalkerThreadFilter* FilteringModule::parseNewMultiLevelFilterFromString(const char* text)
{
    return m_impl->parseNewMultiLevelFilterFromString(text);
}

void FilteringModule::registerNativeFilterCreator(const DynamicString& name, INativeFilterCreator* creator)
{
    m_impl->registerNativeFilterCreator(name, creator);
}

INativeFilterCreator* FilteringModule::findNativeFilterCreator(const DynamicString& name) const
{
    return m_impl->findNativeFilterCreator(name);
}

std::int32_t FilteringModule::getNativeFilterCreatorCount() const
{
    return m_impl->getNativeFilterCreatorCount();
}

FilteringModule* FilteringModule::findInEnvironment(const qz::engine::base::EnvTable* table)
{
    FilteringEnv* env = findFilteringEnv(table);
    return env != nullptr ? env->filteringModule : nullptr;
}

QZ_REFLECT(FilteringModule, "Filt", 1, "filtering", "")
{
    using M = FilteringModule;
    const DynamicString none;
    const DynamicString all("0,All");
    r.property("InstanceSearchString", &M::getInstanceSearchString, &M::setInstanceSearchString, none, "NoSave");
    r.property("TypeSearchString", &M::getTypeSearchString, &M::setTypeSearchString, none, "NoSave");
    r.property("ResourceSearchString", &M::getResourceSearchString, &M::setResourceSearchString, none, "NoSave");
    r.property("ChooseObjectDialogClassString", &M::getChooseObjectDialogClassString,
               &M::setChooseObjectDialogClassString, none, "NoSave");
    r.property("ChooseObjectDialogSearchString", &M::getChooseObjectDialogSearchString,
               &M::setChooseObjectDialogSearchString, none, "NoSave");
    r.property("AddComponentTypeDialogSearchString", &M::getAddComponentTypeDialogSearchString,
               &M::setAddComponentTypeDialogSearchString, none, "NoSave");
    r.property("VisibleLayers", &M::getVisibleLayers, &M::setVisibleLayers, 65535, "NoSave");
    r.enumProperty("ActiveLayer", &M::getActiveLayer, &M::setActiveLayer, qz::engine::base::LayerDefault, "NoSave");
    r.property("InstanceFilterString", &M::getInstanceFilterString, &M::setInstanceFilterString, all, "NoSave");
    r.property("TypeFilterString", &M::getTypeFilterString, &M::setTypeFilterString, all, "NoSave");
    r.property("ResourceFilterString", &M::getResourceFilterString, &M::setResourceFilterString, all, "NoSave");
    r.property("ChooseObjectDialogFilterString", &M::getChooseObjectDialogFilterString,
               &M::setChooseObjectDialogFilterString, all, "NoSave");
    r.property("VisibilityFilterString", &M::getVisibilityFilterString, &M::setVisibilityFilterString, all,
               "NoSave");
    r.property("DebugVisualizeFilterString", &M::getDebugVisualizeFilterString, &M::setDebugVisualizeFilterString,
               all, "NoSave");
    r.property("HighlightFilterString", &M::getHighlightFilterString, &M::setHighlightFilterString, all, "NoSave");
    r.property("SelectionFilterString", &M::getSelectionFilterString, &M::setSelectionFilterString, all, "NoSave");
    r.property("RecentFilterString", &M::getRecentFilterString, &M::setRecentFilterString, all, "NoSave");
    r.property("AddComponentTypeDialogFilterString", &M::getAddComponentTypeDialogFilterString,
               &M::setAddComponentTypeDialogFilterString, all, "NoSave");
    r.property("ModuleTreeFilterString", &M::getModuleTreeFilterString, &M::setModuleTreeFilterString, all,
               "NoSave");
    // Read-only: the count follows the live filter resources.
    r.property("AmountOfFilters", &M::getAmountOfFilters, &M::ignoreInt, 0, "ReadOnly|ReadOnly");
    r.enumProperty("ResourceSizeFilteringPlatform", &M::getResourceSizeFilteringPlatform,
                   &M::setResourceSizeFilteringPlatform, ResourceSizeFilteringPlatformCurrent);
    r.property("CustomResourceSizeLimitKilobytes", &M::getCustomResourceSizeLimitKilobytes,
               &M::setCustomResourceSizeLimitKilobytes, 0);
    r.property("CustomResourceGraphicsSizeLimitKilobytes", &M::getCustomResourceGraphicsSizeLimitKilobytes,
               &M::setCustomResourceGraphicsSizeLimitKilobytes, 0);

    // These read their arguments themselves: a wrong node or filter gives an empty result,
    // not an error.
    if (lua_State* L = r.getLuaState())
    {
        const std::pair<const char*, qz::script::LuaCFunction> functions[] = {
            {"filterTreeBranch", &M::filterTreeBranchForLua},
            {"filterTreeBranchUsingMultiLevelFilter", &M::filterTreeBranchUsingMultiLevelFilterForLua},
            {"filterTreeBranchWithDepth", &M::filterTreeBranchWithDepthForLua},
            {"filterTreeBranchUsingMultiLevelFilterWithDepth",
             &M::filterTreeBranchUsingMultiLevelFilterWithDepthForLua},
            {"doesNodeMatchFilter", &M::doesNodeMatchFilterForLua},
            {"doesNodeMatchMultiLevelFilter", &M::doesNodeMatchMultiLevelFilterForLua},
        };
        for (const auto& [name, function] : functions)
            qz::script::registerClassFunction(L, name, nullptr, 0, function, M::getScriptClass());
    }
}

QZ_FACTORY(FilteringModule, EnvPointer, "qz::filtering::EnvPointer", 1);

} // namespace qz::filtering
