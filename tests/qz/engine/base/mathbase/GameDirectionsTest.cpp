#include "qz/engine/base/mathbase/GameDirections.h"

#include <gtest/gtest.h>

namespace qz::engine::base::mathbase::test {
namespace {

using qz::math::VC3;

TEST(GameDirectionsTest, AxesHoldTheirValuesAndEqualOnesStayDistinctObjects)
{
    EXPECT_EQ(VC3(0.0f, 0.0f, -1.0f), GameDirections::entityRightDirection());
    EXPECT_EQ(&GameDirections::entityRightDirection(), &GameDirections::entityRightDirection());
    EXPECT_EQ(VC3(0.0f, 0.0f, 1.0f), GameDirections::sceneUpDirection());
    EXPECT_EQ(VC3(1.0f, 0.0f, 0.0f), GameDirections::sceneRightDirection());
    EXPECT_EQ(VC3(0.0f, 1.0f, 0.0f), GameDirections::sceneMostFlatAxis());
    EXPECT_EQ(VC3(0.0f, 0.0f, -1.0f), GameDirections::sceneDownDirection());
    EXPECT_EQ(VC3(0.0f, 1.0f, 0.0f), GameDirections::entityUpDirection());
    EXPECT_EQ(VC3(-1.0f, 0.0f, 0.0f), GameDirections::entityForwardDirection());
    EXPECT_EQ(VC3(1.0f, 0.0f, 0.0f), GameDirections::cameraRightVector());
    EXPECT_EQ(GameDirections::sceneForwardDirection(), GameDirections::cameraForwardVector());
    EXPECT_NE(&GameDirections::sceneForwardDirection(), &GameDirections::cameraForwardVector());
    EXPECT_EQ(GameDirections::sceneUpDirection(), GameDirections::cameraUpVector());
    EXPECT_NE(&GameDirections::sceneUpDirection(), &GameDirections::cameraUpVector());
}

} // namespace
} // namespace qz::engine::base::mathbase::test
