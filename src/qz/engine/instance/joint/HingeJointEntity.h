#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of a hinge; its static type carries a "HingeJointComponent".
class HingeJointEntity : public JointEntity
{
    QZ_OBJECT(HingeJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
