#include "qz/engine/state/scene/AbstractSceneVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qz::engine::state::scene {
namespace {

using qz::math::VC3;

class TestVisualizer : public AbstractSceneVisualizer
{
public:
    TestVisualizer() : AbstractSceneVisualizer(40.0f) {}
    void visualizeLine(const VC3& from, const VC3& to, bool) override { addArrow(from, to, Colour()); }
    void visualizePoint(const VC3& point) override { addCross(point, Colour()); }
    VC3 getViewerPosition() const override { return VC3(); }
};

TEST(AbstractSceneVisualizerTest, LifetimeRestampsQueuedShapesAndFallsBackToTheDefault)
{
    TestVisualizer visualizer;
    EXPECT_EQ(1600.0f, visualizer.getViewDistanceSquared());
    visualizer.advanceTime(10);
    visualizer.addSphere(VC3(), 1.0f, {});
    visualizer.visualizePoint(VC3());
    EXPECT_EQ(110, visualizer.getSpheres()[0].expiry);
    visualizer.setShapeLifetime(5);
    EXPECT_EQ(15, visualizer.getSpheres()[0].expiry);
    EXPECT_EQ(15, visualizer.getLines()[5].expiry);
    for (std::int32_t lifetime : {0, -3})
    {
        visualizer.setShapeLifetime(lifetime);
        EXPECT_EQ(100, visualizer.getShapeLifetime());
        EXPECT_EQ(110, visualizer.getLines()[0].expiry);
    }
    const AbstractSceneVisualizer::Colour white = visualizer.getLines()[0].colour;
    EXPECT_EQ(1.0f, white.red);
    EXPECT_EQ(1.0f, white.blue);
}

TEST(AbstractSceneVisualizerTest, ArrowsGetAHeadAtTheEndAndEveryTwoUnitsBack)
{
    struct Case
    {
        VC3 end;
        std::uint32_t lines;
    };
    // Length 5: heads at 5, 3 and 1; length 2: only the end; equal points: only the end.
    for (const Case& c : {Case{VC3(5.0f, 0.0f, 0.0f), 7}, Case{VC3(0.0f, 0.0f, 2.0f), 3}, Case{VC3(), 3}})
    {
        TestVisualizer visualizer;
        visualizer.visualizeLine(VC3(), c.end, false);
        EXPECT_EQ(c.lines, visualizer.getLines().size());
    }
    TestVisualizer visualizer;
    visualizer.visualizeLine(VC3(), VC3(5.0f, 0.0f, 0.0f), false);
    const auto& lines = visualizer.getLines();
    EXPECT_EQ(VC3(5.0f, 0.0f, 0.0f), lines[1].end);
    EXPECT_EQ(VC3(3.0f, 0.0f, 0.0f), lines[3].end);
    EXPECT_EQ(VC3(1.0f, 0.0f, 0.0f), lines[5].end);
    // Heads open back along the arrow and to both sides of it (up × direction = -z).
    EXPECT_NEAR(4.85f, lines[1].start.x, 1e-6f);
    EXPECT_NEAR(-0.05f, lines[1].start.z, 1e-6f);
    EXPECT_NEAR(0.05f, lines[2].start.z, 1e-6f);

    // Between equal points the arrow points along +x.
    TestVisualizer degenerate;
    degenerate.visualizeLine(VC3(1.0f, 1.0f, 1.0f), VC3(1.0f, 1.0f, 1.0f), false);
    EXPECT_NEAR(0.85f, degenerate.getLines()[1].start.x, 1e-6f);
}

TEST(AbstractSceneVisualizerTest, CrossesAreSixDiagonalsAQuarterFromThePoint)
{
    TestVisualizer visualizer;
    visualizer.visualizePoint(VC3());
    ASSERT_EQ(6u, visualizer.getLines().size());
    for (const AbstractSceneVisualizer::Line& line : visualizer.getLines())
    {
        for (const VC3& p : {line.start, line.end})
        {
            int offAxis = 0;
            for (float v : {p.x, p.y, p.z})
            {
                if (v != 0.0f)
                {
                    EXPECT_EQ(0.25f, std::fabs(v));
                    ++offAxis;
                }
            }
            EXPECT_EQ(2, offAxis);
        }
        EXPECT_EQ(VC3(), (line.start + line.end) * 0.5f);
    }
    EXPECT_EQ(VC3(0.25f, 0.0f, 0.25f), visualizer.getLines()[0].start);
    EXPECT_EQ(VC3(0.0f, 0.25f, 0.25f), visualizer.getLines()[2].start);
    EXPECT_EQ(VC3(0.25f, 0.25f, 0.0f), visualizer.getLines()[4].start);
}

TEST(AbstractSceneVisualizerTest, NearMeansCloserThanSeventyFiveUnits)
{
    EXPECT_FALSE(AbstractSceneVisualizer::isSegmentNearViewer(VC3(70.0f, 0.0f, 0.0f), VC3(80.0f, 0.0f, 0.0f), VC3()));
    EXPECT_TRUE(AbstractSceneVisualizer::isSegmentNearViewer(VC3(70.0f, 0.0f, 0.0f), VC3(79.0f, 0.0f, 0.0f), VC3()));
    EXPECT_FALSE(AbstractSceneVisualizer::isPointNearViewer(VC3(0.0f, 75.0f, 0.0f), VC3()));
    EXPECT_TRUE(AbstractSceneVisualizer::isPointNearViewer(VC3(0.0f, 74.5f, 0.0f), VC3()));
}

} // namespace
} // namespace qz::engine::state::scene
