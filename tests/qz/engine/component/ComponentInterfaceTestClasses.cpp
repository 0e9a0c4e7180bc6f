#include "ComponentInterfaceTestClasses.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component::test {

QZ_COMPONENT_INTERFACE(FrameTestInterface, "tFTI", "EditorAbstract|EditorHint_Icon_GameplayComponent")
{
    r.property("Speed", &FrameTestInterface::getSpeed, &FrameTestInterface::setSpeed, 1.5f);
    r.enumProperty("Mode", &FrameTestInterface::getMode, &FrameTestInterface::setMode,
                   FrameTestInterface::Mode::ModeStill);
    r.function("push", &FrameTestInterface::push);
    r.function("weigh", &FrameTestInterface::weigh);
}

} // namespace qz::engine::component::test
