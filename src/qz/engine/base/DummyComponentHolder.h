#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::base {

/// Stands in the place of a component whose type is missing: it keeps the component's
/// owner and GUID and the handle of the missing type ("OriginalType"), not its values, and
/// can later be replaced by a real component of a given type.
class DummyComponentHolder : public ComponentBase
{
    QZ_OBJECT(DummyComponentHolder, ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Replaces holder by a component made from the type on the holder's owner, with the
    /// holder's GUID. The replacement is made first: when it cannot be made (no owner, a
    /// type handle that makes nothing), the holder stays and the result is null.
    static ComponentBase* staticReplaceComponent(DummyComponentHolder* holder, handle::UH type);

    handle::UH getReplacedType() const { return m_replacedType; }
    void setReplacedType(handle::UH type) { m_replacedType = type; }

private:
    handle::UH m_replacedType;
};

} // namespace qz::engine::base
