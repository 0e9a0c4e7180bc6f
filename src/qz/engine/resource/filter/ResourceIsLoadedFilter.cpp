#include "qz/engine/resource/filter/ResourceIsLoadedFilter.h"

#include "qz/engine/base/resourcebase/ResourceBase.h"

namespace qz::engine::resource::filter {

bool ResourceIsLoadedFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    auto* resource = dynamic_cast<qz::engine::base::resourcebase::ResourceBase*>(object);
    return resource != nullptr &&
           resource->getLoadState() == qz::engine::base::resourcebase::ResourceBase::LOAD_STATE_LOADED;
}

ResourceIsLoadedFilter& ResourceIsLoadedFilter::getShared()
{
    static ResourceIsLoadedFilter shared;
    return shared;
}

} // namespace qz::engine::resource::filter
