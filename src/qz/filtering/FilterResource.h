#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/filtering/EnvPointer.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::sys::thread {
class Mutex;
}

namespace qz::engine::base::treewalker::filter {
class IWalkerThreadFilter;
}

namespace qz::filtering {

class FilteringModule;

/// A "qzfilt" resource: one named tree filter of the editor's views. A file under
/// "data/filter/native/" names a native filter of the filtering module; any other file is
/// a filter script. The filter is built on first use; whatever fails, the resource ends up
/// with a filter (an allow-all one when loading failed). The resource lists itself with its
/// environment's filtering module while it lives.
class FilterResource : public qz::engine::base::resourcebase::ResourceBase
{
    QZ_OBJECT(FilterResource, qz::engine::base::resourcebase::ResourceBase)

public:
    static constexpr std::int32_t STATISTICS_CATEGORY = 16;
    /// The folder whose file names name native filters.
    static constexpr const char* NATIVE_FILTER_FOLDER = "data/filter/native/";

    explicit FilterResource(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Deletes the filters it built, unloads and leaves its filtering module's list.
    ~FilterResource() override;

    /// Also keeps the name as the filter's file name.
    void storeName(const qz::string::DynamicString& name) override;
    /// Builds the filter unless built, then reports the resource loaded.
    void doLoad() override;
    /// Only reports the resource unloaded: the built filter and its texts stay.
    void doUnload() override;

    /// Builds the filter unless it is built. Callers on several threads are served one
    /// after the other; the first builds.
    void loadImmediately();
    /// The filter, built first when needed; not null after a load unless memory ran out.
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* getFilter();
    /// The script's name for the filter, "(Name missing)" without one; loads first.
    qz::string::DynamicString getFilterName();
    /// The resource's file path; loads first.
    qz::string::DynamicString getFilterFilename();
    /// The script's description, "(Description missing)" without one; loads first.
    qz::string::DynamicString getFilterDescription();
    /// True builds the filter again (logged); false does nothing. Nothing is stored.
    void setDevReloadFilterPre(bool reload);
    bool getDevReloadFilter() const { return m_devReloadFilter; }
    /// Builds the filter again; answers false.
    bool reloadFilter();

    bool isFilterLoaded() const { return m_loaded; }
    const qz::string::DynamicString& getObjectFunctionName() const { return m_objectFunctionName; }
    const qz::string::DynamicString& getChildIterationFunctionName() const { return m_childIterationFunctionName; }

    /// Enters name -> the legacy native filter creator into the registry of the
    /// environment's filtering module.
    static void registerNativeFilterCreator(const qz::engine::base::EnvTable* environment,
                                            const qz::string::DynamicString& name);

    // The property getters: a read loads the filter as the plain getters do.
    qz::string::DynamicString getFilterNameProperty() const;
    qz::string::DynamicString getFilterFilenameProperty() const;
    qz::string::DynamicString getFilterDescriptionProperty() const;

private:
    /// The body of loadImmediately; with rebuild, a built filter is built again.
    void load(bool rebuild);
    /// Steps of a script load: false leaves the filter as it was.
    bool loadScript(const char* fileName);
    FilteringModule* findModule() const;

    bool m_devReloadFilter = false;
    bool m_loaded = false;
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* m_filter = nullptr;
    qz::string::DynamicString m_filterName;
    qz::string::DynamicString m_filterFilename;
    qz::string::DynamicString m_filterDescription;
    qz::string::DynamicString m_objectFunctionName;
    qz::string::DynamicString m_childIterationFunctionName;
    qz::sys::thread::Mutex* m_loadLock;
    /// Filters replaced by a reload. Filters built earlier from them may still point at
    /// them, so they live as long as the resource.
    qz::container::Vector<qz::engine::base::treewalker::filter::IWalkerThreadFilter*> m_replacedFilters;
};

/// Makes FilterResource objects ("FRes") for the application.
using FilterResourceFactory = qz::engine::base::objectbase::ObjectFactory<FilterResource, EnvPointer>;

} // namespace qz::filtering
