#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/NetSyncMode.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/AbstractDebugVisualizerComponent.h"

#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "DebugVisualizerSwitches.h"

#include <gtest/gtest.h>

namespace qz::engine::component::test {
namespace {

using base::objectbase::ObjectClass;

/// A visualiser whose switches start away from their defaults, so that the reflected
/// defaults show.
class ResetVisualizer final
    : public DebugVisualizerSwitches<base::filter::test::TestInstanceParts<AbstractDebugVisualizerComponent>>
{
public:
    ResetVisualizer()
    {
        visible = selected = hoverEnabled = iconEnabled = linksEnabled = true;
        widgetEnabled = false;
        halfSizeFactor = 9.0f;
        // NoSave is on before any property is set.
        noSaveAtConstruction = (getFlags() & base::objectbase::CLASS_FLAG_NO_SAVE) != 0;
    }
    void onPropertyChanged(std::int32_t) override {}

    bool noSaveAtConstruction = false;
};

TEST(DebugVisualizerComponentTest, SwitchDefaultsAndNoSaveFromConstruction)
{
    ResetVisualizer visualizer;
    EXPECT_TRUE(visualizer.noSaveAtConstruction);
    EXPECT_NE(0u, visualizer.getFlags() & base::objectbase::CLASS_FLAG_MAGIC_CHECK);

    ObjectClass* objectClass = AbstractDebugVisualizerComponent::getStaticObjectClass();
    const std::int32_t indices[] = {
        AbstractDebugVisualizerComponent::getVisibleIndex(),
        AbstractDebugVisualizerComponent::getHalfSizeFactorIndex(),
        AbstractDebugVisualizerComponent::getSelectedIndex(),
        AbstractDebugVisualizerComponent::getHiddenDuringDraggingIndex(),
        AbstractDebugVisualizerComponent::getSelfIlluminationEnabledIndex(),
        AbstractDebugVisualizerComponent::getHoverEnabledIndex(),
        AbstractDebugVisualizerComponent::getWidgetEnabledIndex(),
        AbstractDebugVisualizerComponent::getDebugTextEnabledIndex(),
        AbstractDebugVisualizerComponent::getIconEnabledIndex(),
        AbstractDebugVisualizerComponent::getHighlightEnabledIndex(),
        AbstractDebugVisualizerComponent::getLinksEnabledIndex(),
    };
    const std::int32_t first = base::ComponentBase::getStaticObjectClass()->getPropertyCount();
    for (std::int32_t i = 0; i < 11; ++i)
    {
        ASSERT_EQ(first + i, indices[i]);
        objectClass->getProperty(indices[i])->resetToDefault(&visualizer);
    }
    EXPECT_TRUE(visualizer.isWidgetEnabled());
    EXPECT_EQ(0.125f, visualizer.getHalfSizeFactor());
    EXPECT_FALSE(visualizer.isVisible() || visualizer.isSelected() || visualizer.isHoverEnabled() ||
                 visualizer.isIconEnabled() || visualizer.isLinksEnabled());

    // The hand-over point does nothing unless overridden.
    base::filter::test::FilterTestComponent shown;
    visualizer.addVisualizedComponent(&shown);
}

TEST(DebugVisualizerComponentTest, OwnNetSyncModeDefaultLeavesInstanceBaseAlone)
{
    base::objectbase::test::registeredState(); // the classes with their properties
    const qz::string::DynamicString name("NetSyncMode");
    ObjectClass* visualizerClass = AbstractDebugVisualizerComponent::getStaticObjectClass();
    ObjectClass* instanceClass = base::InstanceBase::getStaticObjectClass();
    const base::ObjectProperty* own = visualizerClass->findPropertyByName(name);
    const base::ObjectProperty* inherited = instanceClass->findPropertyByName(name);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, inherited);
    EXPECT_NE(own, inherited);
    EXPECT_EQ(own->getIndex(), inherited->getIndex());

    ResetVisualizer visualizer;
    const_cast<base::ObjectProperty*>(own)->resetToDefault(&visualizer);
    EXPECT_EQ(base::NetSyncModeDisabledRecursively, visualizer.getNetSyncMode());

    base::filter::test::FilterTestInstance instance;
    instance.setNetSyncModeValue(base::NetSyncModeDisabledRecursively);
    const_cast<base::ObjectProperty*>(inherited)->resetToDefault(&instance);
    EXPECT_NE(base::NetSyncModeDisabledRecursively, instance.getNetSyncMode());
}

} // namespace
} // namespace qz::engine::component::test
