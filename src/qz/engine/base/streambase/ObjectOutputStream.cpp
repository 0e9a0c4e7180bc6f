#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::streambase {

namespace {

/// The object the handle names in the manager, or null (no manager, none or stale handle).
const objectbase::IObject* findByUH(IStreamObjectManager* manager, handle::UH uh)
{
    return (manager && uh != handle::UH_NONE) ? manager->findObjectByUH(uh) : nullptr;
}

/// The manager the object holds, or null.
IStreamObjectManager* ownedManager(IStreamObjectManager* manager, const objectbase::IObject* object)
{
    return object ? manager->getOwnedObjectManager(*object) : nullptr;
}

} // namespace

ObjectOutputStream::ObjectOutputStream(std::int32_t namingMode, IStreamObjectManager* objectManager,
                                       const char* name)
    : ObjectOutputStreamBase(namingMode, objectManager, name)
{
}

ObjectOutputStream::~ObjectOutputStream() = default;

void ObjectOutputStream::writeGUID(const GUID& guid)
{
    for (int word = 0; word < 4; ++word)
        write32(guid.getWord(word));
}

void ObjectOutputStream::writeUH(handle::UH handle)
{
    IStreamObjectManager* manager = getObjectManager();
    const objectbase::IObject* object = findByUH(manager, handle);
    writeGUID(object ? manager->getObjectGUID(*object) : GUID_NONE);
}

bool ObjectOutputStream::finalize()
{
    if (isFinished())
        return false;
    setFinished();
    qz::stream::OutputStream<qz::lang::LittleEndian> table;
    getStringResolver().writeTable(table);
    if (table.getSize() > 0)
        insertBytes(getTablePosition(), table.getData(), table.getSize());
    return true;
}

std::uint32_t ObjectOutputStream::getTablePosition() const
{
    return 0;
}

void ObjectOutputStream::writeString(const qz::string::DynamicString& text)
{
    write32(getStringResolver().getIndex(text));
}

void ObjectOutputStream::writeUHArray(const qz::container::Vector<handle::UH>& handles)
{
    write32(handles.size());
    for (handle::UH handle : handles)
        writeUH(handle);
}

} // namespace qz::engine::base::streambase

namespace qz::engine::base::streambase {

void ObjectOutputStream::writeSCH(const handle::StateContextHandle& sch)
{
    IStreamObjectManager* manager = getObjectManager();
    const objectbase::IObject* context = findByUH(manager, sch.context);
    IStreamObjectManager* objects = ownedManager(manager, context);
    const objectbase::IObject* object = findByUH(objects, sch.object);
    const bool found = object != nullptr;
    writeGUID(found ? manager->getObjectGUID(*context) : GUID_NONE);
    writeGUID(found ? objects->getObjectGUID(*object) : GUID_NONE);
}

void ObjectOutputStream::writeSCHArray(const qz::container::Vector<handle::StateContextHandle>& handles)
{
    write32(handles.size());
    for (const handle::StateContextHandle& sch : handles)
        writeSCH(sch);
}

void ObjectOutputStream::writeGCH(const handle::GlobalContextHandle& gch)
{
    IStreamObjectManager* manager = getObjectManager();
    const objectbase::IObject* state = findByUH(manager, gch.state);
    IStreamObjectManager* stateManager = ownedManager(manager, state);
    const objectbase::IObject* scene = findByUH(stateManager, gch.context);
    IStreamObjectManager* sceneManager = ownedManager(stateManager, scene);
    const objectbase::IObject* object = findByUH(sceneManager, gch.object);
    const bool found = object != nullptr;
    writeGUID(found ? manager->getObjectGUID(*state) : GUID_NONE);
    writeGUID(found ? stateManager->getObjectGUID(*scene) : GUID_NONE);
    writeGUID(found ? sceneManager->getObjectGUID(*object) : GUID_NONE);
}

void ObjectOutputStream::writeGCHArray(const qz::container::Vector<handle::GlobalContextHandle>& handles)
{
    write32(handles.size());
    for (const handle::GlobalContextHandle& gch : handles)
        writeGCH(gch);
}

} // namespace qz::engine::base::streambase
