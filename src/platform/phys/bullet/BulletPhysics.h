#pragma once

#include "platform/phys/Sdk.h"

namespace qz::platform::phys::bullet {

/// The real physics back end, over Bullet: rigid worlds stepped on the engine's task
/// dispatcher, shapes filtered by the engine's filter shader, contact and trigger reports,
/// queries, characters moved by the layer's own sweep-and-slide controller and cooking into
/// the layer's own mesh streams. Joints, constraints, fluids, contact modification and debug
/// output are not provided by this back end: their creation answers null.
class BulletPhysics : public Backend
{
public:
    Sdk* createSdk(ErrorSink* errors, TaskDispatcher* dispatcher) override;
};

} // namespace qz::platform::phys::bullet
