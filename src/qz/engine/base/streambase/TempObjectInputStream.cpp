#include "qz/engine/base/streambase/TempObjectInputStream.h"

#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"
#include "qz/engine/base/streambase/ObjectInputStreamHelper.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::streambase {

namespace {
constexpr std::uint32_t GUID_SIZE = 16;
}

TempObjectInputStream::TempObjectInputStream(const void* data, std::uint32_t size,
                                             IStreamObjectManager* objectManager)
    : InputStream(data, size), m_objectManager(objectManager)
{
}

void TempObjectInputStream::readGUID(GUID& guid)
{
    std::uint32_t words[4];
    for (std::uint32_t& word : words)
        word = read32();
    guid = GUID::fromRawWords(words[0], words[1], words[2], words[3]);
}

void TempObjectInputStream::readUH(handle::UH& handle)
{
    GUID guid;
    readGUID(guid);
    handle = handle::UH_NONE;
    if (guid == GUID_NONE)
        return;
    if (!ObjectInputStreamHelper::resolveGUID(InputStreamGUIDRemapper::getDefault(), m_objectManager, handle, guid,
                                              false, m_logger))
        setError();
}

void TempObjectInputStream::readSCH(handle::StateContextHandle& sch)
{
    GUID context, object;
    readGUID(context);
    readGUID(object);
    sch = handle::SCH_NONE;
    if (context == GUID_NONE || object == GUID_NONE)
        return;
    if (!ObjectInputStreamHelper::resolveSCH(InputStreamGUIDRemapper::getDefault(), m_objectManager, sch, context,
                                             object, m_logger))
        setError();
}

void TempObjectInputStream::readGCH(handle::GlobalContextHandle& gch)
{
    GUID state, scene, object;
    readGUID(state);
    readGUID(scene);
    readGUID(object);
    gch = handle::GCH_NONE;
    if (state == GUID_NONE || scene == GUID_NONE || object == GUID_NONE)
        return;
    if (!ObjectInputStreamHelper::resolveGCH(InputStreamGUIDRemapper::getDefault(), m_objectManager, gch, state,
                                             scene, object, m_logger))
        setError();
}

std::uint32_t TempObjectInputStream::readElementCount(std::uint32_t elementSize)
{
    const std::uint32_t count = read32();
    if (elementSize != 0 && count > getBytesLeft() / elementSize)
    {
        skip(getBytesLeft() + 1);
        return 0;
    }
    return count;
}

namespace {

template <typename T, typename ReadOne>
void readHandleArray(TempObjectInputStream& in, qz::container::Vector<T>& out, std::uint32_t elementSize,
                     ReadOne readOne)
{
    const std::uint32_t count = in.readElementCount(elementSize);
    out.clear();
    out.resize(count);
    for (T& element : out)
        readOne(element);
}

} // namespace

void TempObjectInputStream::readUHArray(qz::container::Vector<handle::UH>& handles)
{
    readHandleArray(*this, handles, GUID_SIZE, [this](handle::UH& uh) { readUH(uh); });
}

void TempObjectInputStream::readSCHArray(qz::container::Vector<handle::StateContextHandle>& handles)
{
    readHandleArray(*this, handles, 2 * GUID_SIZE, [this](handle::StateContextHandle& sch) { readSCH(sch); });
}

void TempObjectInputStream::readGCHArray(qz::container::Vector<handle::GlobalContextHandle>& handles)
{
    readHandleArray(*this, handles, 3 * GUID_SIZE, [this](handle::GlobalContextHandle& gch) { readGCH(gch); });
}

bool TempObjectInputStream::readString(qz::string::DynamicString& target)
{
    const std::uint32_t left = getBytesLeft();
    const char* text = readCString();
    const std::uint32_t used = left - getBytesLeft();
    // A text that was found ends with the zero just consumed; a failed read consumed no zero.
    const bool found = used > 0 && getData()[getPosition() - 1] == 0;
    target = found ? qz::string::DynamicString(text, used - 1) : qz::string::DynamicString();
    return found;
}

} // namespace qz::engine::base::streambase
