#pragma once

#include "qz/engine/base/eventbase/ObjectEvent.h"

namespace qz::engine::base::eventbase {

/// The base of events between gameplay objects: they wait out a pause.
class GameplayObjectEvent : public ObjectEvent
{
public:
    void readFromStream(streambase::ObjectInputStream& stream) override { readStandardForm(stream); }
    void writeToStream(streambase::ObjectOutputStream& stream) const override { writeStandardForm(stream); }
    ObjectEventPauseBehaviour getPauseBehaviour() const override { return ObjectEventPauseBehaviourFreeze; }
};

} // namespace qz::engine::base::eventbase
