#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that navigate on the navigation meshes.
class AbstractNavigationComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractNavigationComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Told by the navigation manager whenever it releases its meshes and queries: the
    /// component drops whatever it holds of them.
    virtual void onNavigationMeshesReleased() = 0;
};

} // namespace qz::engine::component
