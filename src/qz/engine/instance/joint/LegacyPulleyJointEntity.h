#pragma once

#include "qz/engine/instance/joint/JointEntity.h"

namespace qz::engine::instance::joint {

/// The joint entity of a pulley of the older form; its static type carries a "LegacyPulleyJointComponent".
class LegacyPulleyJointEntity : public JointEntity
{
    QZ_OBJECT(LegacyPulleyJointEntity, JointEntity)

public:
    using JointEntity::JointEntity;
};

} // namespace qz::engine::instance::joint
