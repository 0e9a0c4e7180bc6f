#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of the distance between two bodies; its static type carries a "DistanceJointComponent".
class DistanceJointEntity : public JointEntity
{
    QZ_OBJECT(DistanceJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
