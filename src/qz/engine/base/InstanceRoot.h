#pragma once

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::base {

/// The top instance of a state's object tree: the state's instance manager makes the
/// state's instances its children.
class InstanceRoot : public InstanceBase
{
    QZ_OBJECT(InstanceRoot, InstanceBase)

public:
    explicit InstanceRoot(EnvHolderBase* environment = nullptr);

    /// The root writes none of its own properties, in any mode.
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;

    /// The state that made the root, set by it right after creation.
    void* getOwnerState() const { return m_ownerState; }
    void setOwnerState(void* state) { m_ownerState = state; }

    /// The root itself when object is one, else null (also for null).
    static InstanceRoot* cast(objectbase::IObject* object);

private:
    void* m_ownerState = nullptr;
};

} // namespace qz::engine::base
