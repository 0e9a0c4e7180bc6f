#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of a joint of freely chosen limits; its static type carries a "GeneralJointComponent".
class GeneralJointEntity : public JointEntity
{
    QZ_OBJECT(GeneralJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
