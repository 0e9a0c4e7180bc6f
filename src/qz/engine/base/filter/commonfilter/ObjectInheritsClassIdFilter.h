#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

#include <cstdint>

namespace qz::engine::base::filter::commonfilter {

/// Passes objects whose class, or one of its ancestors, has the class id.
class ObjectInheritsClassIdFilter : public IObjectFilter
{
public:
    explicit ObjectInheritsClassIdFilter(std::uint32_t classId) : m_classId(classId) {}

    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    std::uint32_t m_classId;
};

} // namespace qz::engine::base::filter::commonfilter
