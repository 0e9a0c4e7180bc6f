#pragma once

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::filter {

/// Answers one question about one reflected object: does it pass. The building block of the
/// editor's searches, the walker filters and the filter resources. A filter keeps nothing of
/// the objects it tests; one that holds other filters does not own them unless it says so.
class IObjectFilter
{
public:
    virtual ~IObjectFilter() = default;

    /// False for an object that is not of the kind the filter needs; never reported.
    virtual bool doesFilterAllow(objectbase::IObject* object) const = 0;
};

} // namespace qz::engine::base::filter
