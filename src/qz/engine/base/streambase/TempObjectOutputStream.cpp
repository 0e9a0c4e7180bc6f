#include "qz/engine/base/streambase/TempObjectOutputStream.h"

#include "qz/string/DynamicString.h"

namespace qz::engine::base::streambase {

TempObjectOutputStream::TempObjectOutputStream(IStreamObjectManager* objectManager)
    : ObjectOutputStream(NAMING_BY_INDEX, objectManager, "")
{
}

TempObjectOutputStream::~TempObjectOutputStream() = default;

void TempObjectOutputStream::writeString(const qz::string::DynamicString& text)
{
    writeCString(text.getChars());
}

} // namespace qz::engine::base::streambase
