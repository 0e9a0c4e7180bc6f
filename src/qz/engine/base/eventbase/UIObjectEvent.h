#pragma once

#include "qz/engine/base/eventbase/ObjectEvent.h"

namespace qz::engine::base::eventbase {

/// The base of GUI events (cursor, directional, text input, disable, configuration): they run
/// during a pause and are never saved.
class UIObjectEvent : public ObjectEvent
{
public:
    void readFromStream(streambase::ObjectInputStream& stream) override { readStandardForm(stream); }
    void writeToStream(streambase::ObjectOutputStream& stream) const override { writeStandardForm(stream); }
    ObjectEventPauseBehaviour getPauseBehaviour() const override { return ObjectEventPauseBehaviourRun; }
    bool isTransient() const override { return true; }
};

} // namespace qz::engine::base::eventbase
