#pragma once

#include "platform/phys/RecordingWorldFixture.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsBoxGeometry.h"
#include "qz/physics/PhysicsMaterialHandle.h"
#include "qz/physics/PhysicsSceneHandle.h"
#include "qz/physics/PhysicsSphereGeometry.h"

#include <memory>

namespace qz::physics::test {

namespace phys = qz::platform::phys;

/// A Recording world with its scene handle, a material handle and two geometries.
class PhysicsWrapperWorld : public phys::test::RecordingWorld
{
protected:
    void SetUp() override
    {
        phys::test::RecordingWorld::SetUp();
        scene = std::make_unique<PhysicsSceneHandle>(world);
        materialHandle = PhysicsMaterialHandle::create(scene.get(), 0.5f, 0.5f, 0.0f);
        ASSERT_NE(materialHandle, nullptr);
    }

    void TearDown() override
    {
        materialHandle->release();
        phys::test::RecordingWorld::TearDown();
    }

    PhysicsActor* dynamicBox()
    {
        PhysicsActor* actor = PhysicsActor::createDynamic(scene.get(), phys::Pose{}, &box, materialHandle, 1.0f,
                                                          phys::Pose{});
        scene->addActor(*actor);
        return actor;
    }

    std::unique_ptr<PhysicsSceneHandle> scene;
    PhysicsMaterialHandle* materialHandle = nullptr;
    PhysicsBoxGeometry box{phys::V3{1.0f, 1.0f, 1.0f}};
    PhysicsSphereGeometry sphere{0.5f};
};

} // namespace qz::physics::test
