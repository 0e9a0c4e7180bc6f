#pragma once

#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::base::typebase {

/// The root of the type tree: every type is a child of another type, and the root's
/// children start the chains (the component types, the instance types, ...). Abstract for
/// the editor and the game.
class TypeRoot : public TypeBase
{
    QZ_OBJECT(TypeRoot, TypeBase)

public:
    explicit TypeRoot(EnvHolderBase* environment = nullptr);

    /// Stores the "Component" branch first, so the stored tree always starts with it.
    void write(streambase::ObjectOutputStream& out) override;
};

} // namespace qz::engine::base::typebase
