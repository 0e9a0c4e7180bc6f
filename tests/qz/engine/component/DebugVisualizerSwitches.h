#pragma once

#include "qz/engine/component/AbstractDebugVisualizerComponent.h"

namespace qz::engine::component::test {

/// The switches of a debug visualiser kept in plain fields, as the concrete visualiser base
/// keeps them; test visualisers derive from it.
template <typename Base>
class DebugVisualizerSwitches : public Base
{
public:
    using Base::Base;

    bool isVisible() const override { return visible; }
    bool isWidgetEnabled() const override { return widgetEnabled; }
    float getHalfSizeFactor() const override { return halfSizeFactor; }
    bool isSelected() const override { return selected; }
    bool isHiddenDuringDragging() const override { return hiddenDuringDragging; }
    bool isSelfIlluminationEnabled() const override { return selfIlluminationEnabled; }
    bool isHoverEnabled() const override { return hoverEnabled; }
    bool isDebugTextEnabled() const override { return debugTextEnabled; }
    bool isIconEnabled() const override { return iconEnabled; }
    bool isHighlightEnabled() const override { return highlightEnabled; }
    bool isLinksEnabled() const override { return linksEnabled; }
    void setVisibleImpl(bool value) override { visible = value; }
    void setHalfSizeFactorImpl(float value) override { halfSizeFactor = value; }
    void setSelectedImpl(bool value) override { selected = value; }
    void setHiddenDuringDraggingImpl(bool value) override { hiddenDuringDragging = value; }
    void setSelfIlluminationEnabledImpl(bool value) override { selfIlluminationEnabled = value; }
    void setHoverEnabledImpl(bool value) override { hoverEnabled = value; }
    void setWidgetEnabledImpl(bool value) override { widgetEnabled = value; }
    void setDebugTextEnabledImpl(bool value) override { debugTextEnabled = value; }
    void setIconEnabledImpl(bool value) override { iconEnabled = value; }
    void setHighlightEnabledImpl(bool value) override { highlightEnabled = value; }
    void setLinksEnabledImpl(bool value) override { linksEnabled = value; }

    bool visible = false;
    bool widgetEnabled = true;
    float halfSizeFactor = 0.125f;
    bool selected = false;
    bool hiddenDuringDragging = false;
    bool selfIlluminationEnabled = false;
    bool hoverEnabled = false;
    bool debugTextEnabled = false;
    bool iconEnabled = false;
    bool highlightEnabled = false;
    bool linksEnabled = false;
};

} // namespace qz::engine::component::test
