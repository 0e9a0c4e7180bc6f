#pragma once

#include "qz/engine/state/AbstractManagerInstance.h"
#include "qz/lang/Endian.h"
#include "qz/stream/InputStream.h"
#include "qz/stream/OutputStream.h"

namespace qz::engine::state {

/// The engine's face of the game's difficulty manager: applies the settings and keeps
/// its part of the save data.
class AbstractDifficultyManager : public AbstractManagerInstance
{
    QZ_OBJECT(AbstractDifficultyManager, AbstractManagerInstance)

public:
    using AbstractManagerInstance::AbstractManagerInstance;

    /// Applies the current settings to the game; nothing here.
    virtual void applyDifficulty() {}
    /// Reads the manager's part of the save data; false when it cannot be used. Reads
    /// nothing here. flag is the save data's own, handed on unchanged.
    virtual bool readState(qz::stream::InputStream<qz::lang::BigEndian>& /*in*/, bool /*flag*/) { return true; }
    /// Writes the manager's part of the save data; nothing here.
    virtual void writeState(qz::stream::OutputStream<qz::lang::BigEndian>& /*out*/, bool /*flag*/) {}
};

} // namespace qz::engine::state
