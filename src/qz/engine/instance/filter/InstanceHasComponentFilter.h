#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

#include <cstdint>

namespace qz::engine::instance::filter {

/// Admits an instance with a direct component whose class, or an ancestor of it, has the
/// class id; components of components are not searched. Anything that is no instance is
/// refused.
class InstanceHasComponentFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    explicit InstanceHasComponentFilter(std::uint32_t componentClassId) : m_componentClassId(componentClassId) {}

    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

private:
    std::uint32_t m_componentClassId;
};

} // namespace qz::engine::instance::filter
