#pragma once

#include "qz/engine/base/eventbase/ObjectEvent.h"

namespace qz::engine::base::eventbase {

/// The base of events sent from the GUI into gameplay: a pause drops them.
class UIToGameplayObjectEvent : public ObjectEvent
{
public:
    void readFromStream(streambase::ObjectInputStream& stream) override { readStandardForm(stream); }
    void writeToStream(streambase::ObjectOutputStream& stream) const override { writeStandardForm(stream); }
    ObjectEventPauseBehaviour getPauseBehaviour() const override { return ObjectEventPauseBehaviourDiscard; }
};

} // namespace qz::engine::base::eventbase
