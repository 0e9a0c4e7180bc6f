#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/filter/IObjectFilter.h"

#include <initializer_list>

namespace qz::engine::base::filter::commonfilter {

/// Passes what every member passes, asking them in order and stopping at the first that
/// refuses; without members it passes everything. Members are not owned.
class MultiAllPassFilter : public IObjectFilter
{
public:
    MultiAllPassFilter() = default;
    MultiAllPassFilter(std::initializer_list<const IObjectFilter*> members);

    void addFilter(const IObjectFilter* member) { m_members.pushBack(member); }
    bool doesFilterAllow(objectbase::IObject* object) const override;

private:
    qz::container::Vector<const IObjectFilter*> m_members;
};

} // namespace qz::engine::base::filter::commonfilter
