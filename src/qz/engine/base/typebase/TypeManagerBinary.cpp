// The type binary ("types.bin"), the last known type names chunk and the static type
// checksum file.

#include "qz/engine/base/filter/IObjectFilter.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeInputStream.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"
#include "qz/file/FileManager.h"
#include "qz/lang/Endian.h"
#include "qz/stream/InputStream.h"
#include "qz/stream/OutputStream.h"

#include <cstring>

namespace qz::engine::base::typebase {

namespace {

using qz::string::DynamicString;

const char* const TYPE_BINARY_NAME = "types.bin";
const char* const TEMP_TYPE_BINARY_NAME = "temp_editor_types.bin";
const char* const CHECKSUM_FILE_NAME = "editor_type_checksums.bin";
constexpr std::uint32_t NAMES_TAG = 0x614E7954; // "TyNa"
constexpr std::uint32_t NAMES_VERSION = 1;
constexpr std::uint32_t NAMES_ENTRY_SIZE = 20;
constexpr std::uint32_t TYPE_KIND = 2;

/// The names chunk's header: tag, version and the number of entries, filled in when the
/// chunk ends.
class LastKnownTypeNameChunk : public qz::stream::OutputStream<qz::lang::LittleEndian>::IChunkHeader
{
public:
    std::uint32_t getHeaderSize() const override { return 12; }
    void writeHeader(qz::stream::OutputStream<qz::lang::LittleEndian>& stream, std::uint32_t contentSize) override
    {
        stream.write32(NAMES_TAG);
        stream.write32(NAMES_VERSION);
        stream.write32(contentSize / NAMES_ENTRY_SIZE);
    }
};

/// GUIDs ordered by their sixteen bytes as they lie in memory.
struct GUIDBytesLess
{
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

/// The folder part of a path: up to and including its last '/'.
std::string folderOf(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

} // namespace

void TypeManager::recordFailedTypeScript(const DynamicString& name)
{
    m_failedTypeScripts[name.getChars()] = false;
}

bool TypeManager::loadTypeBinary(const char* name)
{
    const char* fileName = name != nullptr ? name : TYPE_BINARY_NAME;
    qz::file::FileReadResult file;
    if (m_fileManager != nullptr)
        file = m_fileManager->readFile(DynamicString(fileName));
    if (!file.isValid() || file.size > 0xFFFFFFFFu)
    {
        m_lastError = std::string("Cannot open ") + fileName + " for reading types";
        return false;
    }
    TypeInputStream in(0, this, m_objectManager->getStreamObjectManager(), file.buffer.getData(),
                       static_cast<std::uint32_t>(file.size));
    return readTypeBinaryFromStream(in);
}

bool TypeManager::readTypeBinaryFromStream(TypeInputStream& in)
{
    if (in.getBytesLeft() < 4 || in.read32() != TYPE_BINARY_VERSION)
        return false;
    in.skip(4);
    if (in.read8() != 0)
    {
        typeBinaryReadSignal.emit(in);
        readLastKnownTypeNames(in);
    }

    // Clear the non-static types. The component branch is kept aside so that the types
    // under it are cleared as well and it still goes back under its parent; the parent is
    // held by handle, as the clear may delete it.
    TypeBase* components = findTypeByName(DynamicString::constructStatic("ComponentBase"));
    handle::UH componentsParent = handle::UH_NONE;
    if (components != nullptr)
    {
        if (TypeBase* parent = TypeBase::cast(components->getParent()))
        {
            componentsParent = parent->getUnifiedHandle();
            parent->removeChild(components);
        }
    }
    for (std::int32_t i = 0; i < m_typeRoot->getNumChildren();)
        i = removeNonStaticTypes(m_typeRoot->getChild(i)) ? i : i + 1;
    if (components != nullptr)
    {
        removeNonStaticTypes(components);
        TypeBase* parent = getTypeByUH(componentsParent);
        (parent != nullptr ? parent : static_cast<TypeBase*>(m_typeRoot))->addChild(components);
    }

    const bool rootRead = m_typeRoot->read(in, false);
    const bool finished = in.finishReading();
    if (!rootRead || !finished)
    {
        m_lastError = std::string("Failed to read types from ") + in.getName();
        return false;
    }
    m_typeRoot->resolveGUIDsRecursively();
    finalizeTypeList();
    typesLoadedSignal.emit();
    return true;
}

bool TypeManager::saveTypeBinary(const char* name)
{
    const char* fileName = name != nullptr ? name : TYPE_BINARY_NAME;
    if (std::strcmp(fileName, TEMP_TYPE_BINARY_NAME) != 0 && !m_failedTypeScripts.empty())
    {
        m_lastError = std::string("Type binary was not be saved due to errors found in script ") +
                      m_failedTypeScripts.begin()->first;
        return false;
    }
    streambase::ObjectOutputStream out(0, m_objectManager->getStreamObjectManager(), fileName);
    writeTypeBinaryToStream(out, true);
    out.finalize();
    if (out.hasError() || m_fileManager == nullptr ||
        !m_fileManager->writeFile(fileName, out.getData(), out.getSize(), true))
    {
        m_lastError = std::string("Cannot open ") + fileName + " for writing type data";
        return false;
    }
    return true;
}

bool TypeManager::writeTypeBinaryToStream(streambase::ObjectOutputStream& out, bool editorData)
{
    out.write32(TYPE_BINARY_VERSION);
    out.write32(0);
    out.write8(editorData ? 1 : 0);
    if (editorData)
    {
        typeBinaryWriteSignal.emit(out);
        writeLastKnownTypeNames(out, nullptr);
    }
    m_typeRoot->write(out);
    return true;
}

void TypeManager::writeLastKnownTypeNames(streambase::ObjectOutputStream& out, const filter::IObjectFilter* filter)
{
    std::map<GUID, DynamicString, GUIDBytesLess> names;
    for (std::uint32_t i = m_objectManager->begin(TYPE_KIND); i != m_objectManager->end(TYPE_KIND);
         i = m_objectManager->next(TYPE_KIND, i))
    {
        TypeBase* type = TypeBase::cast(m_objectManager->getObjectAt(TYPE_KIND, i));
        if (type == nullptr || type->getName().isEmpty() || (filter != nullptr && !filter->doesFilterAllow(type)))
            continue;
        names[type->getGUID()] = type->getName();
    }
    LastKnownTypeNameChunk chunk;
    out.writeChunkHeader(chunk);
    for (const auto& entry : names)
    {
        out.writeGUID(entry.first);
        out.writeString(entry.second);
    }
    out.endChunk(chunk);
}

void TypeManager::readLastKnownTypeNames(streambase::ObjectInputStream& in)
{
    if (in.getBytesLeft() < 4)
        return;
    const std::uint8_t* next = in.getData() + in.getPosition();
    if (qz::lang::LittleEndian::load32(next) != NAMES_TAG)
        return;
    in.read32();
    in.read32();
    const std::uint32_t count = in.read32();
    for (std::uint32_t i = 0; i < count && in.getBytesLeft() >= NAMES_ENTRY_SIZE; ++i)
    {
        GUID guid;
        in.readGUID(guid);
        in.read32();
    }
}

bool TypeManager::saveStaticTypeChecksums(const char* path)
{
    if (m_staticTypeChecksums.empty())
    {
        for (const auto& entry : m_staticTypes)
            m_staticTypeChecksums[entry.first] = entry.second != nullptr ? entry.second->getStaticTypeChecksum() : 0;
    }
    const std::string file = path != nullptr && *path != '\0' ? path : folderOf(TYPE_BINARY_NAME) + CHECKSUM_FILE_NAME;
    qz::stream::OutputStream<qz::lang::LittleEndian> out;
    for (const auto& entry : m_staticTypeChecksums)
    {
        out.write32(entry.first);
        out.write32(entry.second);
    }
    if (m_fileManager == nullptr || !m_fileManager->writeFile(file.c_str(), out.getData(), out.getSize(), true))
    {
        m_lastError = std::string("Could not write static type checksum data to ") + (path != nullptr ? path : "(null)");
        return false;
    }
    return true;
}

bool TypeManager::checkStaticTypeChecksums(const char* path, bool report)
{
    if (m_staticTypeChecksums.empty())
    {
        for (const auto& entry : m_staticTypes)
            m_staticTypeChecksums[entry.first] = entry.second != nullptr ? entry.second->getStaticTypeChecksum() : 0;
    }
    const std::string file = path != nullptr && *path != '\0' ? path : folderOf(TYPE_BINARY_NAME) + CHECKSUM_FILE_NAME;
    qz::file::FileReadResult data;
    if (m_fileManager != nullptr)
        data = m_fileManager->readFile(DynamicString(file.c_str()));
    if (!data.isValid() || data.size > 0xFFFFFFFFu)
    {
        if (report)
            m_lastError = "Cannot open " + file + " for checking static types";
        return false;
    }
    std::map<std::uint32_t, std::uint32_t> stored;
    qz::stream::InputStream<qz::lang::LittleEndian> in(data.buffer.getData(), static_cast<std::uint32_t>(data.size));
    while (in.getBytesLeft() >= 8)
    {
        const std::uint32_t classId = in.read32();
        stored[classId] = in.read32();
    }
    for (const auto& entry : m_staticTypeChecksums)
    {
        // A class id the file lacks reads as 0, every type's checksum here.
        if (stored[entry.first] != entry.second)
            m_changedStaticTypes.insert(entry.first);
    }
    if (m_changedStaticTypes.empty() && stored.size() == m_staticTypeChecksums.size())
        return true;
    if (report)
    {
        std::string text = "Some static types have changed: ";
        bool first = true;
        for (const std::uint32_t classId : m_changedStaticTypes)
        {
            if (!first)
                text += ", ";
            first = false;
            const auto found = m_staticTypes.find(classId);
            if (found != m_staticTypes.end() && found->second != nullptr)
            {
                text += found->second->getName().getChars();
                continue;
            }
            char characters[5] = {};
            std::memcpy(characters, &classId, 4);
            text += "Unknown type with class ID ";
            text += characters;
        }
        m_lastError = text;
    }
    return false;
}

bool TypeManager::isStaticTypeChanged(std::uint32_t classId) const
{
    return m_staticTypes.find(classId) == m_staticTypes.end() || m_changedStaticTypes.count(classId) != 0;
}

} // namespace qz::engine::base::typebase
