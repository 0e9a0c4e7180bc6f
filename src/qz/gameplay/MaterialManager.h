#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/type/AbstractMaterialManager.h"

namespace qz::engine::base::typebase {
class TypeManager;
}

namespace qz::gameplay {

/// The game's material manager: lists the game and the physics material types in the order
/// they announce themselves, and pairs a game material with the first physics material of
/// the same non-empty name. Keeps handles only, resolved through the type manager at every
/// search, so a deleted type is skipped.
class MaterialManager : public qz::engine::type::AbstractMaterialManager
{
public:
    explicit MaterialManager(qz::engine::base::typebase::TypeManager* typeManager);

    void initialize() override;
    void uninitialize() override;
    void registerGameMaterialType(qz::engine::base::handle::UH type) override;
    void registerPhysicsMaterialType(qz::engine::base::handle::UH type) override;
    qz::engine::base::handle::UH findPhysicsMaterialType(qz::engine::base::handle::UH gameMaterialType) const override;

    const qz::container::Vector<qz::engine::base::handle::UH>& getGameMaterialTypes() const { return m_gameMaterials; }
    const qz::container::Vector<qz::engine::base::handle::UH>& getPhysicsMaterialTypes() const
    {
        return m_physicsMaterials;
    }

private:
    qz::engine::base::typebase::TypeManager* m_typeManager;
    qz::container::Vector<qz::engine::base::handle::UH> m_gameMaterials;
    qz::container::Vector<qz::engine::base::handle::UH> m_physicsMaterials;
};

} // namespace qz::gameplay
