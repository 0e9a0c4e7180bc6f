#pragma once

#include <cstdint>

namespace qz::physics {

/// The mass in kilograms of each of the 32 mass classes that bodies name; scripts set them
/// at start-up ("setMass"). Main thread only.
class MassInfo
{
public:
    static constexpr std::uint32_t CLASS_COUNT = 32;
    /// What a class of no positive mass weighs.
    static constexpr float MINIMUM_MASS = 0.001f;

    /// 0 for a class out of range.
    static float getMass(std::uint32_t massClass);
    /// A class out of range is ignored; a mass of 0 or below stores MINIMUM_MASS.
    static void setMass(std::uint32_t massClass, float mass);
    /// Every class back to 0.
    static void reset();
};

} // namespace qz::physics
