#include "qz/engine/component/SimplePropertyAnimationComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

#include <cstring>

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(SimplePropertyAnimationComponent, "SPAC", "")
{
    r.property("RecurseConnectionsImmediately", &SimplePropertyAnimationComponent::getRecurseConnectionsImmediately,
               &SimplePropertyAnimationComponent::setRecurseConnectionsImmediately, true, "");
}

bool SimplePropertyAnimationComponent::start()
{
    if (!AbstractPropertyAnimationComponent::start())
        return false;
    if (isPropertyAnimationNode())
        collectOutputProperties();
    return true;
}

bool SimplePropertyAnimationComponent::isOutputPropertyName(const char* name) const
{
    return name != nullptr && std::strlen(name) >= 3 && std::strncmp(name, "Out", 3) == 0;
}

void SimplePropertyAnimationComponent::collectOutputProperties()
{
    m_outputCount = 0;
    // Indices are kept in a byte: a property beyond 255 cannot be reported and is skipped
    // rather than reported as another one.
    for (std::int32_t i = 0; i < getNumProperties() && i <= 255 && m_outputCount < MAX_OUTPUTS; ++i)
    {
        const base::ObjectProperty* property = getProperty(i);
        if (property == nullptr)
            continue;
        const char* flagText = property->getFlagText();
        if (isOutputPropertyName(property->getName().getChars()) ||
            (flagText != nullptr && std::strstr(flagText, "EditorHint_Out") != nullptr))
            m_outputIndices[m_outputCount++] = static_cast<std::uint8_t>(i);
    }
    m_outputsCollected = true;
}

std::int32_t SimplePropertyAnimationComponent::getOutputPropertyIndices(std::int32_t* buffer, std::int32_t count) const
{
    if (isSuspended() || !m_recurseConnectionsImmediately || !m_outputsCollected)
        return 0;
    if (m_outputCount > count || buffer == nullptr)
        return -1;
    for (std::int32_t i = 0; i < m_outputCount; ++i)
        buffer[i] = m_outputIndices[i];
    return m_outputCount;
}

} // namespace qz::engine::component
