#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "qz/physics/PhysicsController.h"
#include "qz/physics/PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

namespace qz::physics::test {
namespace {

using PhysicsControllerTest = PhysicsWrapperWorld;

TEST_F(PhysicsControllerTest, ControllerWrapsItsOwnActor)
{
    phys::ControllerManager* manager = world->createControllerManager();
    auto* controller = new PhysicsController(manager->create(phys::ControllerDesc{}));
    ASSERT_NE(controller->getActor(), nullptr);
    phys::Actor* pxActor = controller->getActor()->getPxActor();
    EXPECT_EQ(pxActor, controller->getPxController()->actor());
    EXPECT_EQ(pxActor->userData(), controller->getActor());
    controller->release();
    EXPECT_EQ(linesOf("Controller::release").size(), 1u);
    manager->release();
}

} // namespace
} // namespace qz::physics::test
