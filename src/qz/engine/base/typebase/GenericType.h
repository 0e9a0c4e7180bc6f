#pragma once

#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base::typebase {

/// The type class of the type tree: the static types of the instance and component classes
/// and the script types derived from them. It adds nothing to TypeBase but its identity.
class GenericType : public TypeBase
{
    QZ_OBJECT(GenericType, TypeBase)

public:
    using TypeBase::TypeBase;
};

} // namespace qz::engine::base::typebase
