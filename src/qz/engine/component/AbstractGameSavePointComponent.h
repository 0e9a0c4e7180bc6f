#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/component/AbstractAreaComponent.h"

namespace qz::engine::component {

/// The interface of save points: a switch and the two hooks of the sibling area that the
/// implementation binds when the area is attached.
class AbstractGameSavePointComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractGameSavePointComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void onAreaEnter(const AreaEvent& event) = 0;
    virtual void onAreaExit(const AreaEvent& event) = 0;

protected:
    /// Backs "Enabled"; the implementation's accessors read and write it.
    bool enabled = true;
};

} // namespace qz::engine::component
