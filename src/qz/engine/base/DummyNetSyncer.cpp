#include "qz/engine/base/DummyNetSyncer.h"

namespace qz::engine::base {

DummyNetSyncer* DummyNetSyncer::getInstance()
{
    // Made on first use and kept to the end of the run: instances of every context share it.
    static DummyNetSyncer syncer;
    return &syncer;
}

} // namespace qz::engine::base
