#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that show several models of one instance.
class AbstractMultiModelComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractMultiModelComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
