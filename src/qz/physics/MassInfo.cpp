#include "qz/physics/MassInfo.h"

namespace qz::physics {

namespace {
float masses[MassInfo::CLASS_COUNT] = {};
}

float MassInfo::getMass(std::uint32_t massClass)
{
    return massClass < CLASS_COUNT ? masses[massClass] : 0.0f;
}

void MassInfo::setMass(std::uint32_t massClass, float mass)
{
    if (massClass < CLASS_COUNT)
        masses[massClass] = mass > 0.0f ? mass : MINIMUM_MASS;
}

void MassInfo::reset()
{
    for (float& mass : masses)
        mass = 0.0f;
}

} // namespace qz::physics
