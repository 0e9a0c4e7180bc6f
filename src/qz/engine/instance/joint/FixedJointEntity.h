#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of two bodies fixed to each other; its static type carries a "FixedJointComponent".
class FixedJointEntity : public JointEntity
{
    QZ_OBJECT(FixedJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
