#pragma once

#include "qz/engine/base/ComponentBase.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of the editor's and the debugger's visualisers: components that draw other
/// components of their instance. It declares the switches every visualiser has and the
/// hand-over of the component shown; every visualiser is NoSave from its construction and
/// its "NetSyncMode" defaults to NetSyncModeDisabledRecursively.
class AbstractDebugVisualizerComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractDebugVisualizerComponent, qz::engine::base::ComponentBase)

public:
    explicit AbstractDebugVisualizerComponent(qz::engine::base::EnvHolderBase* environment = nullptr);

    /// Hands the visualiser a component of its instance to show; implementations take only
    /// the classes they can draw.
    virtual void addVisualizedComponent(qz::engine::base::ComponentBase* component);

    /// The "Visible" value: whether the visualizer is shown now.
    virtual bool isVisible() const = 0;
    virtual bool isWidgetEnabled() const = 0;
    virtual float getHalfSizeFactor() const = 0;
    virtual bool isSelected() const = 0;
    virtual bool isHiddenDuringDragging() const = 0;
    virtual bool isSelfIlluminationEnabled() const = 0;
    virtual bool isHoverEnabled() const = 0;
    virtual bool isDebugTextEnabled() const = 0;
    virtual bool isIconEnabled() const = 0;
    virtual bool isHighlightEnabled() const = 0;
    virtual bool isLinksEnabled() const = 0;
    virtual void setVisibleImpl(bool value) = 0;
    virtual void setHalfSizeFactorImpl(float value) = 0;
    virtual void setSelectedImpl(bool value) = 0;
    virtual void setHiddenDuringDraggingImpl(bool value) = 0;
    virtual void setSelfIlluminationEnabledImpl(bool value) = 0;
    virtual void setHoverEnabledImpl(bool value) = 0;
    virtual void setWidgetEnabledImpl(bool value) = 0;
    virtual void setDebugTextEnabledImpl(bool value) = 0;
    virtual void setIconEnabledImpl(bool value) = 0;
    virtual void setHighlightEnabledImpl(bool value) = 0;
    virtual void setLinksEnabledImpl(bool value) = 0;

    /// The indices of the switch properties in the class's list, looked up once, for
    /// implementations that set a switch through the reflected property.
    static std::int32_t getVisibleIndex();
    static std::int32_t getHalfSizeFactorIndex();
    static std::int32_t getSelectedIndex();
    static std::int32_t getHiddenDuringDraggingIndex();
    static std::int32_t getSelfIlluminationEnabledIndex();
    static std::int32_t getHoverEnabledIndex();
    static std::int32_t getWidgetEnabledIndex();
    static std::int32_t getDebugTextEnabledIndex();
    static std::int32_t getIconEnabledIndex();
    static std::int32_t getHighlightEnabledIndex();
    static std::int32_t getLinksEnabledIndex();
};

} // namespace qz::engine::component
