#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of a spring; its static type carries a "SpringJointComponent".
class SpringJointEntity : public JointEntity
{
    QZ_OBJECT(SpringJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
