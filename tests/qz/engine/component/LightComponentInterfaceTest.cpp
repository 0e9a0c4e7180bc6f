#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/AbstractLightComponent.h"

#include "../base/filter/FilterTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz::engine::component::test {
namespace {

using Color = AbstractLightComponent::Color;

/// What the renderer was handed: the light's colour and whether it is in the scene.
struct RecordingLightSink
{
    std::vector<Color> colors;
    bool active = false;
};

/// A point light by the engine's rule: Color x (2 x ColorMultiplier) x Intensity x
/// IntensityMultiplier per channel; in the scene only once started.
class RecordingPointLight final : public base::filter::test::TestInstanceParts<AbstractLightComponent>
{
public:
    explicit RecordingPointLight(RecordingLightSink& lightSink) : sink(lightSink) {}

    bool start() override
    {
        started = true;
        setLightActive(true);
        return true;
    }
    void setPosition(const Vec3& value) override { position = value; }
    const Vec3& getPosition() const override { return position; }
    void setRotation(const Quaternion& value) override { rotation = value; }
    const Quaternion& getRotation() const override { return rotation; }
    const Color& getColor() const override { return color; }
    float getIntensity() const override { return intensity; }
    float getRange() const override { return range; }
    void setLightActive(bool value) override
    {
        if (started)
            sink.active = value;
    }
    void setColorImpl(const Color& value) override
    {
        color = value;
        applyColor();
    }
    void setIntensityImpl(float value) override
    {
        intensity = value;
        applyColor();
    }
    void setRangeImpl(float value) override { range = value; }
    void onColorMultiplierChanged() override { applyColor(); }
    void onPositionOffsetChanged() override {}
    void onIntensityMultiplierChanged() override
    {
        ++intensityMultiplierChanges;
        applyColor();
    }
    void onPropertyChanged(std::int32_t) override {}

    RecordingLightSink& sink;
    bool started = false;
    Vec3 position;
    Quaternion rotation;
    Color color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 1.0f;
    int intensityMultiplierChanges = 0;

private:
    void applyColor()
    {
        const Color& multiplier = getColorMultiplier();
        const float scale = intensity * getIntensityMultiplier() * 2.0f;
        sink.colors.emplace_back(color.r * multiplier.r * scale, color.g * multiplier.g * scale,
                                 color.b * multiplier.b * scale);
    }
};

TEST(LightComponentInterfaceTest, DefaultsAndThePointLightColourRule)
{
    RecordingLightSink sink;
    RecordingPointLight light(sink);
    EXPECT_EQ(0.5f, light.getColorMultiplier().r);
    EXPECT_EQ(0.5f, light.getColorMultiplier().b);
    EXPECT_EQ(0.0f, light.getPositionOffset().x);
    EXPECT_EQ(1.0f, light.getIntensityMultiplier());

    // The reflected defaults put a changed light back to the same values.
    light.setColorMultiplier(Color(0.1f, 0.2f, 0.3f));
    light.setIntensityMultiplier(3.0f);
    base::objectbase::ObjectClass* objectClass = AbstractLightComponent::getStaticObjectClass();
    for (const char* name : {"Range", "Color", "Intensity", "ColorMultiplier", "PositionOffset", "IntensityMultiplier"})
    {
        base::ObjectProperty* property = objectClass->findPropertyByName(qz::string::DynamicString(name));
        ASSERT_NE(nullptr, property) << name;
        property->resetToDefault(&light);
    }
    EXPECT_EQ(0.5f, light.getColorMultiplier().g);
    EXPECT_EQ(1.0f, light.getIntensityMultiplier());
    EXPECT_EQ(1.0f, light.getRange());
    EXPECT_EQ(1.0f, light.getColor().g);

    light.setColorImpl(Color(1.0f, 0.5f, 0.0f));
    light.setIntensity(2.0f);
    light.setIntensityMultiplier(1.0f);
    light.setColorMultiplier(Color(0.5f, 0.5f, 0.5f));
    ASSERT_FALSE(sink.colors.empty());
    EXPECT_EQ(2.0f, sink.colors.back().r);
    EXPECT_EQ(1.0f, sink.colors.back().g);
    EXPECT_EQ(0.0f, sink.colors.back().b);
    EXPECT_EQ(2.0f, light.getIntensity());
}

TEST(LightComponentInterfaceTest, EqualMultiplierStillNotifiesAndActivationWaitsForStart)
{
    RecordingLightSink sink;
    RecordingPointLight light(sink);
    light.setIntensityMultiplier(1.0f);
    EXPECT_EQ(1, light.intensityMultiplierChanges);

    light.setLightActive(true);
    EXPECT_FALSE(sink.active);
    ASSERT_TRUE(light.start());
    EXPECT_TRUE(sink.active);
    light.setLightActive(false);
    EXPECT_FALSE(sink.active);
}

} // namespace
} // namespace qz::engine::component::test
