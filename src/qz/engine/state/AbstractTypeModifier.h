#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/typebase/ITypeModifier.h"

namespace qz::engine::base::typebase {
class TypeManager;
}

namespace qz::engine::state {

/// The base of a state's type modifier: keeps the type manager whose types it adjusts.
class AbstractTypeModifier : public qz::engine::base::typebase::ITypeModifier
{
public:
    explicit AbstractTypeModifier(qz::engine::base::typebase::TypeManager* typeManager) : m_typeManager(typeManager) {}

    /// Whether one of the handles names type or a type that inherits from it; handles
    /// that name no type are skipped.
    bool isDerivedFromAny(const qz::engine::base::typebase::TypeBase* type,
                          const qz::container::Vector<qz::engine::base::handle::UH>& typeHandles) const;

    qz::engine::base::typebase::TypeManager* getTypeManager() const { return m_typeManager; }

private:
    qz::engine::base::typebase::TypeManager* m_typeManager;
};

} // namespace qz::engine::state
