#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that emit a physics fluid.
class AbstractFluidEmitterComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractFluidEmitterComponent, qz::engine::base::ComponentBase)

public:
    /// The component flag that fluid components carry.
    static constexpr std::uint32_t FLUID_COMPONENT_FLAG = 0x8;

    explicit AbstractFluidEmitterComponent(qz::engine::base::EnvHolderBase* environment = nullptr);
};

} // namespace qz::engine::component
