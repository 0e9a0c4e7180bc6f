#include "qz/sys/input/HIDAxis.h"
#include "qz/sys/input/HIDPOVHat.h"

#include <gtest/gtest.h>

namespace qz::sys::input {
namespace {

struct AxisCase
{
    std::int32_t min, centre, max;
    bool inverted;
    std::int32_t value;
    float expected;
};

TEST(InputHIDElements, AxisNormalisesOverItsRange)
{
    const AxisCase cases[] = {
        {0, 0, 255, false, 0, 0.0f},          {0, 0, 255, false, 255, 1.0f},
        {0, 0, 255, true, 255, -1.0f},        {0, 100, 1000, false, 0, -1.0f},
        {0, 100, 1000, false, 50, -0.5f},     {0, 100, 1000, false, 550, 0.5f},
        {0, 100, 1000, false, 1000, 1.0f},    {-32768, 0, 32767, false, -32768, -1.0f},
        {-32768, 0, 32767, true, -32768, 1.0f}, {-32768, 0, 32767, false, 40000, 1.0f},
    };
    for (const AxisCase& c : cases) {
        HIDAxis axis(21000, c.max, c.min, c.centre, c.inverted);
        axis.setValue(c.value);
        EXPECT_FLOAT_EQ(c.expected, axis.getNormalisedValue()) << c.min << " " << c.centre << " " << c.max << " "
                                                               << c.value;
    }
}

TEST(InputHIDElements, AxisKnowsTriggersAndResetsToCentre)
{
    HIDAxis trigger(22004, 255, 0, 0, false);
    EXPECT_TRUE(trigger.restsAtMinimum());
    EXPECT_FALSE(trigger.restsAtMaximum());
    EXPECT_FLOAT_EQ(0.1f, trigger.getDeadZone());
    HIDAxis offset(21000, 1000, 0, 100, false);
    offset.setValue(700);
    offset.reset();
    EXPECT_EQ(100, offset.getValue());
}

TEST(InputHIDElements, POVHatAngleAndDirection)
{
    struct Case
    {
        std::int32_t value;
        float angle;
        std::int32_t direction;
    };
    const Case cases[] = {{4500, 45.0f, 1}, {4499, 44.99f, 0}, {-1, -1.0f, -1}, {0, 0.0f, 0}, {35999, 359.99f, 7}};
    for (const Case& c : cases) {
        HIDPOVHat hat(22020);
        hat.setValue(c.value);
        EXPECT_FLOAT_EQ(c.angle, hat.getAngle()) << c.value;
        EXPECT_EQ(c.direction, hat.getDirection()) << c.value;
        EXPECT_EQ(c.value == -1, hat.isCentred());
    }
}

} // namespace
} // namespace qz::sys::input
