#pragma once

#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base::typebase {

/// The placeholder the type manager makes for a type GUID no loaded type has: handles to
/// the missing type still resolve to it, and it makes nothing.
class DummyTypeHolder : public TypeBase
{
    QZ_OBJECT(DummyTypeHolder, TypeBase)

public:
    using TypeBase::TypeBase;

    /// Null, without asking the object manager.
    InstanceBase* newInstanceObject(objectbase::ObjectManager* manager) override;
};

} // namespace qz::engine::base::typebase
