#include "qz/engine/state/AbstractTypeModifier.h"

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"

namespace qz::engine::state {

bool AbstractTypeModifier::isDerivedFromAny(const qz::engine::base::typebase::TypeBase* type,
                                            const qz::container::Vector<qz::engine::base::handle::UH>& typeHandles) const
{
    if (type == nullptr || m_typeManager == nullptr)
        return false;
    for (const qz::engine::base::handle::UH& uh : typeHandles)
    {
        const qz::engine::base::typebase::TypeBase* candidate = m_typeManager->getTypeByUH(uh);
        if (candidate != nullptr && candidate->inheritsFromType(type))
            return true;
    }
    return false;
}

} // namespace qz::engine::state
