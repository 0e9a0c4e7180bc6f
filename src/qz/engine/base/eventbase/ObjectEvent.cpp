#include "qz/engine/base/eventbase/ObjectEvent.h"

#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

namespace qz::engine::base::eventbase {

void ObjectEvent::readFields(streambase::ObjectInputStream&)
{
}

void ObjectEvent::writeFields(streambase::ObjectOutputStream&) const
{
}

void ObjectEvent::mergeInto(ObjectEvent&)
{
}

void ObjectEvent::writeStandardForm(streambase::ObjectOutputStream& stream) const
{
    if (stream.getPurpose() != PURPOSE_WITHOUT_CLASS_ID)
        stream.write32(getClassId());
    writeFields(stream);
}

void ObjectEvent::readStandardForm(streambase::ObjectInputStream& stream)
{
    // The id only says which class wrote the bytes; the listener already chose the class.
    if (stream.getPurpose() != PURPOSE_WITHOUT_CLASS_ID)
        stream.skip(4);
    readFields(stream);
}

} // namespace qz::engine::base::eventbase
