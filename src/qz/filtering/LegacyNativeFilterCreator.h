#pragma once

#include "qz/filtering/INativeFilterCreator.h"

namespace qz::filtering {

/// The creator of the engine's built-in native filters (createLegacyNativeFilter).
class LegacyNativeFilterCreator final : public INativeFilterCreator
{
public:
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* createFilter(
        const qz::string::DynamicString& name) override;

    /// The one creator of the process, made on first use.
    static LegacyNativeFilterCreator& getInstance();
};

} // namespace qz::filtering
