#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of a ball joint; its static type carries a "SphericalJointComponent".
class SphericalJointEntity : public JointEntity
{
    QZ_OBJECT(SphericalJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
