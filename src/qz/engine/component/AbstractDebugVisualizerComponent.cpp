#include "qz/engine/component/AbstractDebugVisualizerComponent.h"

#include "qz/engine/base/NetSyncMode.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/TypedObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

AbstractDebugVisualizerComponent::AbstractDebugVisualizerComponent(qz::engine::base::EnvHolderBase* environment)
    : ComponentBase(environment)
{
    setFlags(getFlags() | base::objectbase::CLASS_FLAG_NO_SAVE);
}

void AbstractDebugVisualizerComponent::addVisualizedComponent(qz::engine::base::ComponentBase*) {}

#define QZ_DEBUG_VISUALIZER_INDEX(Name)                                                                          \
    std::int32_t AbstractDebugVisualizerComponent::get##Name##Index()                                            \
    {                                                                                                            \
        static const std::int32_t index = getStaticObjectClass()->findPropertyIndexByName(#Name);               \
        return index;                                                                                            \
    }
QZ_DEBUG_VISUALIZER_INDEX(Visible)
QZ_DEBUG_VISUALIZER_INDEX(HalfSizeFactor)
QZ_DEBUG_VISUALIZER_INDEX(Selected)
QZ_DEBUG_VISUALIZER_INDEX(HiddenDuringDragging)
QZ_DEBUG_VISUALIZER_INDEX(SelfIlluminationEnabled)
QZ_DEBUG_VISUALIZER_INDEX(HoverEnabled)
QZ_DEBUG_VISUALIZER_INDEX(WidgetEnabled)
QZ_DEBUG_VISUALIZER_INDEX(DebugTextEnabled)
QZ_DEBUG_VISUALIZER_INDEX(IconEnabled)
QZ_DEBUG_VISUALIZER_INDEX(HighlightEnabled)
QZ_DEBUG_VISUALIZER_INDEX(LinksEnabled)
#undef QZ_DEBUG_VISUALIZER_INDEX

QZ_COMPONENT_INTERFACE(AbstractDebugVisualizerComponent, "ADvC",
                       "EditorAbstract|EditorHint_Icon_DebugVisualizerComponent")
{
    using C = AbstractDebugVisualizerComponent;
    r.property("Visible", &C::isVisible, &C::setVisibleImpl, false);
    r.property("HalfSizeFactor", &C::getHalfSizeFactor, &C::setHalfSizeFactorImpl, 0.125f);
    r.property("Selected", &C::isSelected, &C::setSelectedImpl, false);
    r.property("HiddenDuringDragging", &C::isHiddenDuringDragging, &C::setHiddenDuringDraggingImpl, false);
    r.property("SelfIlluminationEnabled", &C::isSelfIlluminationEnabled, &C::setSelfIlluminationEnabledImpl, false);
    r.property("HoverEnabled", &C::isHoverEnabled, &C::setHoverEnabledImpl, false);
    r.property("WidgetEnabled", &C::isWidgetEnabled, &C::setWidgetEnabledImpl, true);
    r.property("DebugTextEnabled", &C::isDebugTextEnabled, &C::setDebugTextEnabledImpl, false);
    r.property("IconEnabled", &C::isIconEnabled, &C::setIconEnabledImpl, false);
    r.property("HighlightEnabled", &C::isHighlightEnabled, &C::setHighlightEnabledImpl, false);
    r.property("LinksEnabled", &C::isLinksEnabled, &C::setLinksEnabledImpl, false);

    // Visualisers exist only where they are made; none of them is synchronised.
    if (auto* netSyncMode = dynamic_cast<base::EnumObjectPropertyBase*>(
            r.getObjectClass().overrideInheritedProperty("NetSyncMode")))
        netSyncMode->setDefaultValue(static_cast<std::int32_t>(base::NetSyncModeDisabledRecursively));
}

} // namespace qz::engine::component
