#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::joint {

/// The entity that carries one physics joint: it insists on a joint component (class id
/// 'AJoC', the joint component interface) and hands it to scripts. Each joint kind's static
/// type brings the matching joint component.
class JointEntity : public Entity
{
    QZ_OBJECT(JointEntity, Entity)

public:
    explicit JointEntity(base::EnvHolderBase* environment = nullptr);
    explicit JointEntity(base::EnvTable* environment);

    bool addComponent(base::ComponentBase* component) override;
    /// The latest joint component attached, null once it is removed.
    base::ComponentBase* getJointComponent() const { return m_jointComponent; }

private:
    void construct();

    base::ComponentBase* m_jointComponent = nullptr;
    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::joint
