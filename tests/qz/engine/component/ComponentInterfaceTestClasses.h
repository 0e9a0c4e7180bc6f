#pragma once

#include "qz/engine/component/AbstractGameplayComponent.h"

#include "../base/filter/FilterTestNodes.h"

#include <cstdint>

namespace qz::engine::component::test {

/// A component interface two levels below ComponentBase with what the frame declares: a
/// plain and an enum property, a changing and a const method, a virtual operation.
class FrameTestInterface : public AbstractGameplayComponent
{
    QZ_OBJECT(FrameTestInterface, AbstractGameplayComponent)

public:
    enum class Mode : std::int32_t
    {
        ModeStill,
        ModeWalk,
        ModeRun,
    };

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    Mode getMode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    /// Changes the object: adds both values to the speed.
    void push(float a, float b) { m_speed += a + b; }
    /// A const virtual operation that concrete components override.
    virtual float weigh(float a, float b) const { return a * b; }

private:
    float m_speed = 1.5f;
    Mode m_mode = Mode::ModeStill;
};

/// A concrete component of the test interface.
class FrameTestComponent final : public base::filter::test::TestInstanceParts<FrameTestInterface>
{
public:
    float weigh(float a, float b) const override { return a * b + 1.0f; }
    void onPropertyChanged(std::int32_t) override {}
};

} // namespace qz::engine::component::test

template <>
struct qz::engine::base::EnumDescription<qz::engine::component::test::FrameTestInterface::Mode>
{
    static constexpr const char* NAME = "Mode";
    static constexpr const char* NAMESPACE[] = {"engine", "component", "FrameTestInterface", ""};
    static constexpr const char* VALUE_NAMES[] = {"ModeStill", "ModeWalk", "ModeRun"};
};
