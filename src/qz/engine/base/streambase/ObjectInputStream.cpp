#include "qz/engine/base/streambase/ObjectInputStream.h"

#include "qz/engine/base/streambase/IStreamHandleProperty.h"
#include "qz/engine/base/streambase/ObjectInputStreamHelper.h"

namespace qz::engine::base::streambase {

namespace {
constexpr std::uint32_t GUID_SIZE = 16;
}

ObjectInputStream::ObjectInputStream(std::int32_t namingMode, IStreamObjectManager* objectManager,
                                     const void* data, std::uint32_t size)
    : ObjectInputStreamBase(namingMode, objectManager, data, size)
{
    getStringResolver().readTables(*this);
}

ObjectInputStream::~ObjectInputStream() = default;

void ObjectInputStream::readGUID(GUID& guid)
{
    std::uint32_t words[4];
    // The four words in one read where the stream has them all; near the end word by word,
    // so that a short read keeps the words that were there.
    if (getBytesLeft() >= sizeof words)
        read32x4(words);
    else
    {
        for (std::uint32_t& word : words)
            word = read32();
    }
    guid = GUID::fromRawWords(words[0], words[1], words[2], words[3]);
}

std::uint32_t ObjectInputStream::readElementCount(std::uint32_t elementSize)
{
    const std::uint32_t count = read32();
    if (count > getBytesLeft() / elementSize)
    {
        skip(getBytesLeft() + 1);
        return 0;
    }
    return count;
}

void ObjectInputStream::readUHArray(qz::container::Vector<handle::UH>& handles)
{
    const std::uint32_t count = readElementCount(GUID_SIZE);
    handles.clear();
    handles.resize(count);
    for (handle::UH& handle : handles)
        readUH(handle, false);
}

void ObjectInputStream::readUHWithGUID(handle::UH& handle, GUID& guid, bool allowMissing)
{
    readGUID(guid);
    if (guid == GUID_NONE)
    {
        handle = handle::UH_NONE;
        return;
    }
    if (!ObjectInputStreamHelper::resolveGUID(getRemapper(), getObjectManager(), handle, guid,
                                              allowMissing || getAllowMissingHandles(), getLogger()))
        setError();
}

void ObjectInputStream::readUH(handle::UH& handle, bool allowMissing)
{
    GUID scratch;
    readUHWithGUID(handle, scratch, allowMissing);
}

void ObjectInputStream::readUHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                            qz::container::Vector<handle::UH>& handles)
{
    const std::uint32_t count = readElementCount(GUID_SIZE);
    handles.clear();
    handles.resize(count);
    if (count == 0)
        return;
    UHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.guids.resize(count);
    for (GUID& guid : fixup.guids)
        readGUID(guid);
    getPropertyResolver().addUHFixup(std::move(fixup));
}

void ObjectInputStream::readUHDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                       handle::UH& handle)
{
    GUID guid;
    readGUID(guid);
    if (guid == GUID_NONE)
    {
        handle = handle::UH_NONE;
        return;
    }
    UHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.guids.pushBack(guid);
    getPropertyResolver().addUHFixup(std::move(fixup));
}

void ObjectInputStream::readGCHArray(qz::container::Vector<handle::GlobalContextHandle>& handles)
{
    const std::uint32_t count = readElementCount(3 * GUID_SIZE);
    handles.clear();
    handles.resize(count);
    for (handle::GlobalContextHandle& gch : handles)
        readGCH(gch);
}

void ObjectInputStream::readSCHArray(qz::container::Vector<handle::StateContextHandle>& handles)
{
    const std::uint32_t count = readElementCount(2 * GUID_SIZE);
    handles.clear();
    handles.resize(count);
    for (handle::StateContextHandle& sch : handles)
        readSCH(sch);
}

void ObjectInputStream::readGCH(handle::GlobalContextHandle& gch)
{
    GUID state, scene, object;
    readGUID(state);
    readGUID(scene);
    readGUID(object);
    if (state == GUID_NONE || scene == GUID_NONE || object == GUID_NONE)
    {
        gch = handle::GCH_NONE;
        return;
    }
    if (!ObjectInputStreamHelper::resolveGCH(getRemapper(), getObjectManager(), gch, state, scene, object,
                                             getLogger()))
        setError();
}

void ObjectInputStream::readSCH(handle::StateContextHandle& sch)
{
    GUID context, object;
    readGUID(context);
    readGUID(object);
    if (context == GUID_NONE || object == GUID_NONE)
    {
        sch = handle::SCH_NONE;
        return;
    }
    if (!ObjectInputStreamHelper::resolveSCH(getRemapper(), getObjectManager(), sch, context, object, getLogger()))
        setError();
}

void ObjectInputStream::readGCHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                             qz::container::Vector<handle::GlobalContextHandle>& handles)
{
    const std::uint32_t count = readElementCount(3 * GUID_SIZE);
    handles.clear();
    handles.resize(count);
    if (count == 0)
        return;
    GCHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.states.resize(count);
    fixup.contexts.resize(count);
    fixup.objects.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        readGUID(fixup.states[i]);
        readGUID(fixup.contexts[i]);
        readGUID(fixup.objects[i]);
    }
    getPropertyResolver().addGCHFixup(std::move(fixup));
}

void ObjectInputStream::readGCHDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                        handle::GlobalContextHandle& gch)
{
    GUID state, scene, object;
    readGUID(state);
    readGUID(scene);
    readGUID(object);
    if (state == GUID_NONE || scene == GUID_NONE || object == GUID_NONE)
    {
        gch = handle::GCH_NONE;
        return;
    }
    GCHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.states.pushBack(state);
    fixup.contexts.pushBack(scene);
    fixup.objects.pushBack(object);
    getPropertyResolver().addGCHFixup(std::move(fixup));
}

void ObjectInputStream::readSCHArrayDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                             qz::container::Vector<handle::StateContextHandle>& handles)
{
    const std::uint32_t count = readElementCount(2 * GUID_SIZE);
    handles.clear();
    handles.resize(count);
    if (count == 0)
        return;
    SCHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.contexts.resize(count);
    fixup.objects.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        readGUID(fixup.contexts[i]);
        readGUID(fixup.objects[i]);
    }
    getPropertyResolver().addSCHFixup(std::move(fixup));
}

void ObjectInputStream::readSCHDeferred(IStreamHandleProperty& property, objectbase::IObject* node,
                                        handle::StateContextHandle& sch)
{
    GUID context, object;
    readGUID(context);
    readGUID(object);
    if (context == GUID_NONE || object == GUID_NONE)
    {
        sch = handle::SCH_NONE;
        return;
    }
    SCHFixup fixup;
    fixup.property = &property;
    fixup.node = node;
    fixup.contexts.pushBack(context);
    fixup.objects.pushBack(object);
    getPropertyResolver().addSCHFixup(std::move(fixup));
}

void ObjectInputStream::readPropertyGUID(const ObjectProperty* /*property*/, objectbase::IObject* /*node*/,
                                         GUID& guid)
{
    readGUID(guid);
}

InstanceInputStream* ObjectInputStream::asInstanceInputStream()
{
    return nullptr;
}

typebase::TypeInputStream* ObjectInputStream::asTypeInputStream()
{
    return nullptr;
}

const char* ObjectInputStream::readCString(std::uint32_t& length)
{
    const std::uint32_t start = getPosition();
    const char* text = readCString();
    // A failed read yields a text outside the data; a found one starts at the old position.
    const bool found = text == reinterpret_cast<const char*>(getData()) + start && getPosition() > start;
    length = found ? getPosition() - start - 1 : 0;
    return text;
}

bool ObjectInputStream::readString(qz::string::DynamicString& target)
{
    return getStringResolver().readString(*this, target);
}

const qz::string::DynamicString* ObjectInputStream::readStringEntry()
{
    return getStringResolver().readStringEntry(*this);
}

bool ObjectInputStream::finishReading()
{
    if (getRequireFullRead() && getBytesLeft() != 0)
        setError();
    bool error = false;
    ObjectInputStreamHelper::resolveProperties(getRemapper(), getObjectManager(), getPropertyResolver(), error,
                                               getLogger());
    if (error)
        setError();
    return !hasError();
}

} // namespace qz::engine::base::streambase
