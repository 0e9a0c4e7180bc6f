#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::resource::filter {

/// Admits a resource that is loaded (load state 3); anything else is refused.
class ResourceIsLoadedFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

    /// The one shared filter; it holds nothing, so walks on any thread may use it.
    static ResourceIsLoadedFilter& getShared();
};

} // namespace qz::engine::resource::filter
