#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/DenyAllObjectFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/filtering/ActiveLayerFilter.h"
#include "qz/filtering/ActuallyVisibleInstanceFilter.h"
#include "qz/filtering/FilterSharedState.h"
#include "qz/filtering/VisibleLayersFilter.h"

#include "../engine/base/filter/FilterTestNodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::filtering {
namespace {

using qz::engine::base::Layer;
using qz::engine::base::filter::test::FilterTestComponent;
using qz::engine::base::filter::test::FilterTestInstance;
using qz::engine::base::filter::test::FilterTestNode;
using qz::engine::base::filter::test::FilterTestRenderComponent;
using qz::engine::base::filter::test::FilterTestType;
using qz::engine::base::filter::test::FilterTestVisualizer;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::CompositeWalkerThreadFilter;

/// Restores the shared layer settings after each test.
class LayerFilter : public ::testing::Test
{
protected:
    ~LayerFilter() override
    {
        activeLayerMask = 0;
        visibleLayersMask = 0;
        allLayersActive = false;
    }

    /// Whether all three tests of filter pass object.
    static bool passes(const IWalkerThreadFilter& filter, qz::engine::base::treebase::IObjectTreeNode* node)
    {
        const bool allow = filter.doesFilterAllow(node);
        EXPECT_EQ(allow, filter.doesFilterAllowReport(node));
        EXPECT_EQ(allow, filter.doesFilterAllowChildren(node));
        return allow;
    }

    std::unique_ptr<IWalkerThreadFilter> chain(const IWalkerThreadFilter& filter)
    {
        return std::unique_ptr<IWalkerThreadFilter>(filter.createChained(&allowAll));
    }

    CompositeWalkerThreadFilter allowAll{&qz::engine::base::filter::commonfilter::AllowAllObjectFilter::getShared(),
                                         nullptr};
};

TEST_F(LayerFilter, ActiveLayerTakesTheLayerModulo32AsItsBit)
{
    struct Case
    {
        std::int32_t layer;
        std::uint32_t mask;
    };
    const Case cases[] = {{1, 0x2}, {13, 0x2000}, {40, 0x100}, {0, 0x1}, {31, 0x80000000u}, {-1, 0x80000000u}};
    for (const Case& c : cases)
    {
        setActiveLayerMaskFromLayer(c.layer);
        EXPECT_EQ(c.mask, activeLayerMask) << c.layer;
    }
}

TEST_F(LayerFilter, ChainedActiveLayerPassesTheActiveLayerOrEveryLayerWhileAllAreActive)
{
    FilterTestInstance onThree;
    FilterTestInstance onOne;
    onThree.layer = qz::engine::base::LayerReserved1;
    onOne.layer = qz::engine::base::LayerDefault;
    const ActiveLayerFilter active;

    setActiveLayerMaskFromLayer(3);
    const auto chained = chain(active);
    EXPECT_TRUE(passes(*chained, &onThree));
    EXPECT_FALSE(passes(*chained, &onOne));

    allLayersActive = true;
    const auto chainedWhileAllActive = chain(active);
    EXPECT_TRUE(passes(*chainedWhileAllActive, &onOne));
    // The earlier copy keeps the mask it was made with.
    EXPECT_FALSE(passes(*chained, &onOne));
    EXPECT_FALSE(chained->isStandalone());
}

TEST_F(LayerFilter, OnlyInstancesHaveLayers)
{
    FilterTestInstance owner;
    FilterTestComponent component;
    owner.addTestComponent(&component);
    FilterTestNode plainNode("resource");
    FilterTestType type("type");
    allLayersActive = true;
    const auto chained = chain(ActiveLayerFilter());
    EXPECT_TRUE(passes(*chained, &owner));
    EXPECT_TRUE(passes(*chained, &component));
    EXPECT_FALSE(passes(*chained, &plainNode));
    EXPECT_FALSE(passes(*chained, &type));
}

TEST_F(LayerFilter, VisibleLayersZeroFailsEveryInstanceAndNextMustPassToo)
{
    FilterTestInstance instance;
    const VisibleLayersFilter visible;
    visibleLayersMask = 0;
    EXPECT_FALSE(passes(*chain(visible), &instance));

    visibleLayersMask = 0xFFFF;
    EXPECT_TRUE(passes(*chain(visible), &instance));
    const qz::engine::base::filter::commonfilter::DenyAllObjectFilter deny;
    const CompositeWalkerThreadFilter denyAll(&deny, &deny);
    const std::unique_ptr<IWalkerThreadFilter> behindDeny(visible.createChained(
        const_cast<CompositeWalkerThreadFilter*>(&denyAll)));
    EXPECT_FALSE(passes(*behindDeny, &instance));

    // As constructed (no next) a chained filter fails everything; its own mask is all layers.
    EXPECT_EQ(qz::engine::base::ALL_LAYERS_MASK, visible.getLayerMask());
    EXPECT_FALSE(passes(visible, &instance));
}

TEST_F(LayerFilter, ChainedCopyOfAChainedLayerFilterKeepsItsMask)
{
    ChainedLayerFilter layerTwo;
    layerTwo.setLayerMask(0x4);
    FilterTestInstance instance;
    instance.layer = qz::engine::base::LayerCollision;
    EXPECT_TRUE(passes(*chain(layerTwo), &instance));
    instance.layer = qz::engine::base::LayerDefault;
    EXPECT_FALSE(passes(*chain(layerTwo), &instance));
}

TEST_F(LayerFilter, ActuallyVisibleAsksRenderAndVisualizerComponentsAfterNext)
{
    FilterTestInstance instance;
    FilterTestRenderComponent hiddenModel;
    FilterTestRenderComponent laterModel;
    FilterTestVisualizer visualizer;
    instance.addTestComponent(&hiddenModel);
    instance.addTestComponent(&visualizer);
    instance.addTestComponent(&laterModel);
    laterModel.visible = true;
    const ActuallyVisibleInstanceFilter prototype(nullptr);
    const auto visible = chain(prototype);

    // Only the first render component counts.
    EXPECT_FALSE(passes(*visible, &instance));
    visualizer.visible = true;
    EXPECT_TRUE(passes(*visible, &instance));
    visualizer.visible = false;
    hiddenModel.visible = true;
    EXPECT_TRUE(passes(*visible, &instance));

    FilterTestNode notAnInstance("n");
    EXPECT_FALSE(passes(*visible, &notAnInstance));
    EXPECT_FALSE(prototype.doesFilterAllow(&instance));

    const qz::engine::base::filter::commonfilter::DenyAllObjectFilter deny;
    CompositeWalkerThreadFilter denyAll(&deny, nullptr);
    const ActuallyVisibleInstanceFilter behindDeny(&denyAll);
    hiddenModel.visibilityAsked = 0;
    EXPECT_FALSE(behindDeny.doesFilterAllow(&instance));
    EXPECT_EQ(0, hiddenModel.visibilityAsked);
}

} // namespace
} // namespace qz::filtering
