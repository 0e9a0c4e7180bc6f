#include "qz/filtering/FilterResource.h"

#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/scriptablefilter/ScriptableWalkerThreadFilter.h"
#include "qz/filtering/FilteringModule.h"
#include "qz/filtering/LegacyNativeFilterCreator.h"
#include "qz/filtering/NativeFilters.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"
#include "qz/script/ScriptObject.h"
#include "qz/sys/thread/Mutex.h"

#include <lua.hpp>

#include <cstring>
#include <new>
#include <string>

namespace qz::filtering {

namespace {

using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::string::DynamicString;

constexpr const char* LOAD_SOURCE = "qz::filtering::FilterResource::loadImmediately";
constexpr const char* NAME_MISSING = "(Name missing)";
constexpr const char* DESCRIPTION_MISSING = "(Description missing)";

bool isNativeFileName(const char* fileName)
{
    const std::size_t prefixLength = std::strlen(FilterResource::NATIVE_FILTER_FOLDER);
    // Case matters: a prefix in other letter case names a filter script.
    return std::strncmp(fileName, FilterResource::NATIVE_FILTER_FOLDER, prefixLength) == 0;
}

/// A script global the filter needs as text: a string or a number (in Lua's string form).
bool isText(const qz::script::ScriptObject& value)
{
    const int type = value.getType();
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

DynamicString textOf(lua_State* L, const qz::script::ScriptObject& value)
{
    value.push(L);
    std::size_t length = 0;
    // lua_tolstring turns the pushed copy of a number into its string form.
    const char* chars = lua_tolstring(L, -1, &length);
    DynamicString text = chars != nullptr ? DynamicString(chars, length) : DynamicString();
    lua_pop(L, 1);
    return text;
}

} // namespace

FilterResource::FilterResource(qz::engine::base::EnvHolderBase* environment)
    : ResourceBase(environment), m_loadLock(new qz::sys::thread::Mutex)
{
    if (FilteringModule* module = findModule())
        module->registerFilterResource(this);
    m_filterFilename = getName();
    m_filterName = NAME_MISSING;
    m_filterDescription = DESCRIPTION_MISSING;
    setStatisticsCategory(STATISTICS_CATEGORY);
}

FilterResource::~FilterResource()
{
    delete m_filter;
    m_filter = nullptr;
    for (IWalkerThreadFilter* replaced : m_replacedFilters)
        delete replaced;
    m_replacedFilters.clearAndFree();
    // The base destructor can no longer reach this class's unload step.
    unload();
    if (FilteringModule* module = findModule())
        module->unregisterFilterResource(this);
    delete m_loadLock;
}

FilteringModule* FilterResource::findModule() const
{
    return FilteringModule::findInEnvironment(getEnvironment());
}

void FilterResource::storeName(const DynamicString& name)
{
    ResourceBase::storeName(name);
    m_filterFilename = name;
}

void FilterResource::doLoad()
{
    loadImmediately();
    onLoaded();
}

void FilterResource::doUnload()
{
    onUnloaded();
}

void FilterResource::loadImmediately()
{
    load(false);
}

void FilterResource::load(bool rebuild)
{
    qz::sys::thread::ScopedLock lock(*m_loadLock);
    if (m_loaded && !rebuild)
        return;

    const DynamicString fileName = m_filterFilename;
    bool built = false;
    IWalkerThreadFilter* filter = nullptr;
    if (isNativeFileName(fileName.getChars()))
    {
        filter = createNewNativeFilter(findModule(), fileName.getChars() + std::strlen(NATIVE_FILTER_FOLDER));
        built = true;
    }
    else
    {
        qz::script::LuaState* state = getLuaState();
        if (state == nullptr || !state->doFile(fileName.getChars()))
        {
            qz::script::ScriptLog::warning(LOAD_SOURCE, "Failed to load filter resource file. Filename was: ",
                                           fileName.getChars());
        }
        else if (loadScript(fileName.getChars()))
        {
            // The value the scripted filters keep without using.
            constexpr std::int32_t SCRIPTED_FILTER_NUMBER = 0;
            filter = new (std::nothrow) qz::engine::base::treewalker::filter::scriptablefilter::
                ScriptableWalkerThreadFilter(SCRIPTED_FILTER_NUMBER, state, fileName, m_objectFunctionName, fileName,
                                             m_childIterationFunctionName);
            built = true;
        }
    }

    if (built)
    {
        // Filters built earlier from the old filter may still use it: it stays alive.
        if (m_filter != nullptr)
            m_replacedFilters.pushBack(m_filter);
        m_filter = filter;
    }
    if (m_filter == nullptr)
    {
        m_filter = new (std::nothrow) qz::engine::base::treewalker::filter::commonfilter::CompositeWalkerThreadFilter(
            &qz::engine::base::filter::commonfilter::AllowAllObjectFilter::getShared(), nullptr);
        qz::script::ScriptLog::warning(
            LOAD_SOURCE, "A failsafe allow-all filter has applied to filter that failed loading. Filename was: ",
            fileName.getChars());
    }
    m_loaded = true;
}

bool FilterResource::loadScript(const char* fileName)
{
    lua_State* L = getLuaState()->getLuaState();
    using qz::script::ScriptObject;
    // Looked up in this order; the first one missing ends the checks.
    const ScriptObject id = ScriptObject::findGlobal(L, "defineFilterId");
    bool complete = isText(id);
    ScriptObject name;
    ScriptObject description;
    if (complete)
    {
        name = ScriptObject::findGlobal(L, "filterName");
        complete = isText(name);
    }
    if (complete)
    {
        description = ScriptObject::findGlobal(L, "filterDescription");
        complete = isText(description);
    }
    if (complete)
        complete = ScriptObject::findGlobal(L, "createdFilter").getType() == LUA_TTABLE;
    if (complete)
        complete = ScriptObject::findGlobal(L, "createdFilter", "valid").getType() != LUA_TNIL;
    if (!complete)
    {
        qz::script::ScriptLog::warning(LOAD_SOURCE,
                                       "Filter resource file did not contain all required data. Filename was: ",
                                       fileName);
        return false;
    }

    const std::string idText(textOf(L, id).toStringView());
    m_objectFunctionName = DynamicString(("filters_" + idText + "_filterObject").c_str());
    m_childIterationFunctionName = DynamicString(("filters_" + idText + "_filterChildIteration").c_str());
    m_filterName = textOf(L, name);
    m_filterDescription = textOf(L, description);
    return true;
}

IWalkerThreadFilter* FilterResource::getFilter()
{
    loadImmediately();
    return m_filter;
}

DynamicString FilterResource::getFilterName()
{
    loadImmediately();
    return m_filterName;
}

DynamicString FilterResource::getFilterFilename()
{
    loadImmediately();
    return m_filterFilename;
}

DynamicString FilterResource::getFilterDescription()
{
    loadImmediately();
    return m_filterDescription;
}

DynamicString FilterResource::getFilterNameProperty() const
{
    return const_cast<FilterResource*>(this)->getFilterName();
}

DynamicString FilterResource::getFilterFilenameProperty() const
{
    return const_cast<FilterResource*>(this)->getFilterFilename();
}

DynamicString FilterResource::getFilterDescriptionProperty() const
{
    return const_cast<FilterResource*>(this)->getFilterDescription();
}

void FilterResource::setDevReloadFilterPre(bool reload)
{
    if (!reload)
        return;
    qz::script::ScriptLog::warning("qz::filtering::FilterResource::setDevReloadFilterPre", "Reloading filter: ",
                                   m_filterFilename.getChars());
    load(true);
}

bool FilterResource::reloadFilter()
{
    setDevReloadFilterPre(true);
    return false;
}

void FilterResource::registerNativeFilterCreator(const qz::engine::base::EnvTable* environment,
                                                 const DynamicString& name)
{
    if (FilteringModule* module = FilteringModule::findInEnvironment(environment))
        module->registerNativeFilterCreator(name, &LegacyNativeFilterCreator::getInstance());
}

QZ_REFLECT(FilterResource, "FRes", 1, "filtering", "EditorHint_Icon_FilterResource")
{
    r.property("FilterName", &FilterResource::getFilterNameProperty, &FilterResource::ignoreDynamicString,
               DynamicString(), "NoUninitializedValueCheck|ReadOnly|ReadOnly");
    r.property("FilterFilename", &FilterResource::getFilterFilenameProperty, &FilterResource::ignoreDynamicString,
               DynamicString(), "NoUninitializedValueCheck|ReadOnly|ReadOnly");
    r.property("FilterDescription", &FilterResource::getFilterDescriptionProperty,
               &FilterResource::ignoreDynamicString, DynamicString(), "NoUninitializedValueCheck|ReadOnly|ReadOnly");
    r.property("DevReloadFilter", &FilterResource::getDevReloadFilter, &FilterResource::setDevReloadFilterPre, false,
               "NoSave");
}

QZ_FACTORY(FilterResource, EnvPointer, "qz::filtering::EnvPointer", 1);

} // namespace qz::filtering
