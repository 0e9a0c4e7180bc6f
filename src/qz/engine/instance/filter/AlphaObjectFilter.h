#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::instance::filter {

/// Admits an instance whose model component draws with alpha; an instance without a model
/// component, and anything that is no instance, is refused.
class AlphaObjectFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

    /// The one shared filter; it holds nothing, so walks on any thread may use it.
    static AlphaObjectFilter& getShared();
};

} // namespace qz::engine::instance::filter
