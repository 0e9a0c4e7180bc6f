#include "qz/engine/type/AbstractGameMaterialType.h"

#include "qz/engine/type/AbstractMaterialManager.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

base::InstanceBase* AbstractGameMaterialType::createNewInstanceOrComponent(base::objectbase::ObjectManager*,
                                                                           base::InstanceBase*)
{
    return nullptr;
}

void AbstractGameMaterialType::inheritFrom(base::typebase::TypeBase* parent)
{
    TypeBase::inheritFrom(parent);
    if (AbstractMaterialManager* manager = findMaterialManager())
        manager->registerGameMaterialType(getUnifiedHandle());
}

QZ_REFLECT(AbstractGameMaterialType, "AGMT", 2, "engine.type", "") {}

QZ_FACTORY(AbstractGameMaterialType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractGameMaterialType, "AbstractGameMaterial",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_GameMaterial");

} // namespace qz::engine::type
