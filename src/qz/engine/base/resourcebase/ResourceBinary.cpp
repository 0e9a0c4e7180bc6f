// The resource manager's reading and writing of "resources.bin": an object stream (mode 1)
// whose tables stand first, then the version, the defaults checksum, the record count and
// one record per saved resource (class id, file-name string index, the resource's own
// record). Neither GUIDs nor the tree are stored: resources come back under the root.

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/base/resourcebase/ResourceNameChunk.h"
#include "qz/engine/base/resourcebase/ResourcePathNode.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/file/FileManager.h"

#include <cstdint>

namespace qz::engine::base::resourcebase {

namespace {

/// The naming mode resources.bin is written and read in.
constexpr std::int32_t BINARY_NAMING_MODE = 1;
/// The fewest bytes one record takes: class id, file-name index, property count, stamp.
constexpr std::uint32_t MIN_RECORD_BYTES = 4 + 4 + 1 + 4;
/// Node flag: the node is not saved.
constexpr std::uint32_t NODE_NO_SAVE = 0x80;

} // namespace

void ResourceManager::collectResourcesToSave(qz::container::Vector<ResourceBase*>& out) const
{
    const ResourceBase* root = getRoot();
    if (root == nullptr)
        return;
    // Depth-first, each node before its children, with a stack of its own.
    qz::container::Vector<ResourceBase*> pending;
    for (std::int32_t index = root->getNumChildren() - 1; index >= 0; --index)
        pending.pushBack(root->getChild(static_cast<std::uint32_t>(index)));
    while (!pending.empty())
    {
        ResourceBase* resource = pending[pending.size() - 1];
        pending.popBack();
        if (!resource->getObjectClass()->isOfClassId(ResourcePathNode::getStaticObjectClass()->getClassId()) &&
            (resource->getFlags() & NODE_NO_SAVE) == 0)
            out.pushBack(resource);
        for (std::int32_t index = resource->getNumChildren() - 1; index >= 0; --index)
            pending.pushBack(resource->getChild(static_cast<std::uint32_t>(index)));
    }
}

bool ResourceManager::writeResourceBinary(qz::container::Vector<std::uint8_t>& out)
{
    qz::container::Vector<ResourceBase*> resources;
    collectResourcesToSave(resources);
    streambase::ObjectOutputStream stream(BINARY_NAMING_MODE,
                                          m_objectManager != nullptr ? m_objectManager->getStreamObjectManager()
                                                                     : nullptr,
                                          BINARY_FILE_NAME);
    stream.write32(static_cast<std::uint32_t>(BINARY_VERSION));
    stream.write32(m_defaultResourcesChecksum);
    stream.write32(resources.size());
    for (ResourceBase* resource : resources)
    {
        if ((resource->getStorageFlags() & ResourceBase::STORAGE_SCRIPT_ERRORS) != 0)
        {
            // "Resource binary was not be saved due to errors found in script <script file>":
            // nothing is written.
            stream.finalize();
            return false;
        }
        stream.write32(resource->getObjectClass()->getClassId());
        stream.writeString(resource->getFileName());
        resource->write(stream);
    }
    stream.finalize();
    if (stream.hasError())
        return false;
    out.clear();
    for (std::uint32_t i = 0; i < stream.getSize(); ++i)
        out.pushBack(stream.getData()[i]);
    return true;
}

bool ResourceManager::saveResourceBinary()
{
    qz::container::Vector<std::uint8_t> bytes;
    if (!writeResourceBinary(bytes))
        return false;
    // "Cannot open resources.bin for writing resource binary data" when no package takes it.
    return m_fileManager != nullptr && m_fileManager->writeFile(BINARY_FILE_NAME, bytes.data(), bytes.size(), true);
}

bool ResourceManager::loadResourceBinary()
{
    if (m_fileManager == nullptr)
        return false;
    qz::file::FileReadResult file = m_fileManager->readFile(qz::string::DynamicString(BINARY_FILE_NAME));
    // "Cannot open resources.bin for reading resources" when there is nothing to read.
    if (!file.buffer || file.size == 0 || file.size > UINT32_MAX)
        return false;
    return loadResourceBinaryFrom(file.buffer.getData(), static_cast<std::uint32_t>(file.size));
}

bool ResourceManager::loadResourceBinaryFrom(const void* data, std::uint32_t size)
{
    if (data == nullptr || m_objectManager == nullptr)
        return false;
    streambase::ObjectInputStream in(BINARY_NAMING_MODE, m_objectManager->getStreamObjectManager(), data, size);
    if (in.hasError() || in.getBytesLeft() < 4)
        return false;
    if (static_cast<std::int32_t>(in.read32()) != BINARY_VERSION)
        return false;
    in.read32(); // the defaults checksum: not compared
    in.setVersion(BINARY_VERSION);
    const std::uint32_t count = in.read32();
    // A count the bytes left cannot hold is refused before anything is made.
    if (in.hasError() || count > in.getBytesLeft() / MIN_RECORD_BYTES)
        return false;
    for (std::uint32_t record = 0; record < count; ++record)
    {
        const std::uint32_t classId = in.read32();
        qz::string::DynamicString fileName;
        const bool named = in.readString(fileName);
        ResourceBase* resource =
            named && !in.hasError() ? createNewResource(classId, fileName, false) : nullptr;
        if (resource == nullptr)
        {
            // The rest cannot be read without the record's class: the resources so far stay.
            in.skip(in.getBytesLeft());
            in.finishReading();
            rebuildFileNameIndex();
            return false;
        }
        resource->read(in, false);
    }
    skipLastKnownResourceNames(in);
    const bool complete = in.finishReading();
    rebuildFileNameIndex();
    // A truncated file reads zeros past its end: it does not count as loaded.
    return complete && !in.hasError();
}

} // namespace qz::engine::base::resourcebase
