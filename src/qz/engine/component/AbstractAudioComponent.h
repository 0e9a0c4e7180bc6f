#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of a component that owns a sound-engine game object and plays events on
/// it, so that other components drive sound without knowing the audio module.
class AbstractAudioComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAudioComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Posts the sound event eventName on the game object; 0 when nothing was posted.
    virtual std::int32_t postEvent(const qz::string::DynamicString& eventName) = 0;
    /// Sets a switch of the game object.
    virtual void setSwitch(const qz::string::DynamicString& switchGroup,
                           const qz::string::DynamicString& switchState) = 0;
    /// Sets a real-time parameter of the game object at once; an empty name does nothing.
    virtual void setRTPCValue(const qz::string::DynamicString& parameter, float value) = 0;
    /// Sets a real-time parameter back to its default at once; an empty name does nothing.
    virtual void resetRTPCValue(const qz::string::DynamicString& parameter) = 0;
    virtual std::int32_t queryInt(std::int32_t argument) = 0;
    virtual void applyTwoValues(std::int32_t first, std::int32_t second) = 0;
    virtual void applyValue(std::int32_t argument) = 0;
};

} // namespace qz::engine::component
