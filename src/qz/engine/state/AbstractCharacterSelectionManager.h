#pragma once

#include "qz/engine/state/AbstractManagerInstance.h"

namespace qz::engine::state {

/// The engine's face of the game's character (hero) selection manager.
class AbstractCharacterSelectionManager : public AbstractManagerInstance
{
    QZ_OBJECT(AbstractCharacterSelectionManager, AbstractManagerInstance)

public:
    using AbstractManagerInstance::AbstractManagerInstance;

    /// The characters the selection holds; 0 here.
    virtual std::int32_t getNumCharacters() const { return 0; }
    /// How many of them are out of play; 0 here.
    virtual std::int32_t getNumDeadCharacters() const { return 0; }
};

} // namespace qz::engine::state
