#include "platform/phys/recording/RecordingActors.h"

#include "platform/phys/recording/RecordingJoints.h"
#include "platform/phys/recording/RecordingWorld.h"

namespace qz::platform::phys::recording {

RecActorBase::~RecActorBase()
{
    if (controller_ != nullptr) {
        controller_->actorGone();
    }
    for (RecJointBase* joint : owner.joints) {
        joint->forget(self_);
    }
    if (world_ != nullptr) {
        world_->forget(*this);
    }
    for (RecShape* shape : shapes_) {
        delete shape;
    }
}

Pose RecShape::worldPose() const
{
    const Pose pose = actor_ != nullptr ? compose(actor_->pose_, local_) : local_;
    owner.log("Shape::worldPose", name, text(pose));
    return pose;
}

Actor* RecShape::actor() const
{
    return actor_ != nullptr ? actor_->self_ : nullptr;
}

} // namespace qz::platform::phys::recording
