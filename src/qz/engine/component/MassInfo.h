#pragma once

#include <cstdint>

namespace qz::engine::component {

/// The numeric mass of every mass class, one table for the process. The start-up script
/// writes it; bodies and gameplay code read it by class number.
class MassInfo
{
public:
    static constexpr float DefaultClassMass = 0.001f;
    static constexpr std::int32_t CLASS_COUNT = 32;

    /// The table, made on first use and deleted with the singleton holder at exit.
    static MassInfo* getInstance();

    /// DefaultClassMass for a class number outside 0 .. 31; otherwise the class's mass
    /// (0.0 for every class until the first setClassMass).
    float getClassMass(std::int32_t classNumber) const;
    /// The first call sets every class to DefaultClassMass. A class number outside 0 .. 31
    /// stores nothing; a mass not greater than 0 stores DefaultClassMass.
    void setClassMass(float mass, std::int32_t classNumber);

    bool isInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
    float m_classMasses[CLASS_COUNT] = {};
};

} // namespace qz::engine::component
