#include "qz/gameplay/MaterialManager.h"

#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/type/AbstractGameMaterialType.h"
#include "qz/engine/type/AbstractPhysicsMaterialType.h"

namespace qz::gameplay {

using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::type::AbstractGameMaterialType;
using qz::engine::type::AbstractPhysicsMaterialType;

namespace {

void appendOnce(qz::container::Vector<UH>& list, UH type)
{
    for (std::uint32_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == type)
            return;
    }
    list.pushBack(type);
}

/// The type of handle if it is of class T, else null.
template <typename T>
T* resolve(const qz::engine::base::typebase::TypeManager* manager, UH handle)
{
    qz::engine::base::typebase::TypeBase* type = manager != nullptr ? manager->getTypeByUH(handle) : nullptr;
    if (type == nullptr || !type->isOfClass(T::getStaticObjectClass()))
        return nullptr;
    return static_cast<T*>(type);
}

} // namespace

MaterialManager::MaterialManager(qz::engine::base::typebase::TypeManager* typeManager) : m_typeManager(typeManager) {}

void MaterialManager::initialize() {}

void MaterialManager::uninitialize() {}

void MaterialManager::registerGameMaterialType(UH type)
{
    appendOnce(m_gameMaterials, type);
}

void MaterialManager::registerPhysicsMaterialType(UH type)
{
    appendOnce(m_physicsMaterials, type);
}

UH MaterialManager::findPhysicsMaterialType(UH gameMaterialType) const
{
    const AbstractGameMaterialType* game = resolve<AbstractGameMaterialType>(m_typeManager, gameMaterialType);
    if (game == nullptr || game->getMaterialName().isEmpty())
        return UH_NONE;
    for (std::uint32_t i = 0; i < m_physicsMaterials.size(); ++i)
    {
        const AbstractPhysicsMaterialType* physics =
            resolve<AbstractPhysicsMaterialType>(m_typeManager, m_physicsMaterials[i]);
        if (physics != nullptr && physics->getMaterialName() == game->getMaterialName())
            return m_physicsMaterials[i];
    }
    return UH_NONE;
}

} // namespace qz::gameplay
