#pragma once

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::type {

class AbstractMaterialManager;

/// The common type class of game and physics materials: a material name, by which a game
/// material and a physics material that belong together are paired.
class AbstractMaterialType : public base::typebase::TypeBase
{
    QZ_OBJECT(AbstractMaterialType, base::typebase::TypeBase)

public:
    explicit AbstractMaterialType(base::EnvHolderBase* environment = nullptr);

    virtual const qz::string::DynamicString& getMaterialName() const;
    virtual void setMaterialName(const qz::string::DynamicString& name);

protected:
    /// The material manager of the type's environment, or null.
    AbstractMaterialManager* findMaterialManager() const;

private:
    qz::string::DynamicString m_materialName;
};

} // namespace qz::engine::type
