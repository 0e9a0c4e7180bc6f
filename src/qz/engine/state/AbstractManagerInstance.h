#pragma once

#include "qz/engine/base/InstanceBase.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::state {

/// A state-level manager: an instance directly under the state's instance root, named so
/// that scripts and tools reach it through the object manager's name index. The "Name"
/// property renames it there; the name never comes from or goes into its type.
class AbstractManagerInstance : public qz::engine::base::InstanceBase
{
    QZ_OBJECT(AbstractManagerInstance, qz::engine::base::InstanceBase)

public:
    explicit AbstractManagerInstance(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Leaves the name index first.
    ~AbstractManagerInstance() override;

    bool hasName() const override { return true; }
    /// Through the "Name" property, so the rename and its notification run.
    void setNameProperty(const qz::string::DynamicString& name) override;
    const qz::string::DynamicString& getName() const override { return m_name; }
    /// Stores the name; the object manager's rename has updated its index already.
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }

private:
    qz::string::DynamicString m_name;
};

} // namespace qz::engine::state
