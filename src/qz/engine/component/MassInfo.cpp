#include "qz/engine/component/MassInfo.h"

#include "qz/lang/SingletonsHolder.h"

namespace qz::engine::component {

MassInfo* MassInfo::getInstance()
{
    static MassInfo* instance = nullptr;
    return qz::lang::getSingleton(instance);
}

float MassInfo::getClassMass(std::int32_t classNumber) const
{
    if (static_cast<std::uint32_t>(classNumber) >= CLASS_COUNT)
        return DefaultClassMass;
    return m_classMasses[classNumber];
}

void MassInfo::setClassMass(float mass, std::int32_t classNumber)
{
    if (!m_initialized)
    {
        m_initialized = true;
        for (float& classMass : m_classMasses)
            classMass = DefaultClassMass;
    }
    if (static_cast<std::uint32_t>(classNumber) >= CLASS_COUNT)
        return;
    m_classMasses[classNumber] = mass > 0.0f ? mass : DefaultClassMass;
}

} // namespace qz::engine::component
