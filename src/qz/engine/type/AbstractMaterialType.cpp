#include "qz/engine/type/AbstractMaterialType.h"

#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

AbstractMaterialType::AbstractMaterialType(base::EnvHolderBase* environment) : TypeBase(environment)
{
    markAbstractTypeClass(*this);
}

const qz::string::DynamicString& AbstractMaterialType::getMaterialName() const
{
    return m_materialName;
}

void AbstractMaterialType::setMaterialName(const qz::string::DynamicString& name)
{
    m_materialName = name;
}

AbstractMaterialManager* AbstractMaterialType::findMaterialManager() const
{
    const base::typebase::TypeEnv* env = base::typebase::findTypeEnv(getEnvironment());
    return env != nullptr ? env->materialManager : nullptr;
}

QZ_REFLECT(AbstractMaterialType, "AMaT", 2, "engine.type", "")
{
    r.property("MaterialName", &AbstractMaterialType::getMaterialName, &AbstractMaterialType::setMaterialName,
               qz::string::DynamicString());
}

QZ_FACTORY(AbstractMaterialType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractMaterialType, "AbstractMaterial",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_Material");

} // namespace qz::engine::type
