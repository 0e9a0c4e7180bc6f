#include "qz/engine/state/SceneLuaExporter.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceRoot.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/state/scene/SceneBase.h"
#include "qz/file/FileManager.h"
#include "qz/script/LuaState.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qz::engine::state {

using qz::engine::base::InstanceBase;
using qz::engine::base::ObjectProperty;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::string::TemporaryHeapString;

namespace {

constexpr const char* LINE_END = "\r\n";

qz::engine::base::objectbase::ObjectManager* objectManagerOf(qz::engine::base::InstanceRoot* root)
{
    return root != nullptr ? root->getObjectManager() : nullptr;
}

void appendIndent(TemporaryHeapString& text, std::int32_t level)
{
    for (std::int32_t i = 0; i < level; ++i)
        text.appendText("  ");
}

/// indent, the text, line end.
void appendLine(TemporaryHeapString& text, std::int32_t level, const char* line)
{
    appendIndent(text, level);
    text.appendText(line);
    text.appendText(LINE_END);
}

void appendQuoted(TemporaryHeapString& text, const char* chars, std::uint32_t length)
{
    text.appendChar('"');
    text.appendChars(chars, length);
    text.appendChar('"');
}

/// The GUID text of the tree node the handle names, "GUID_NONE" for anything else.
void appendHandleAsGUID(TemporaryHeapString& text, const AbstractEditableObjectTreeNode* node,
                        qz::engine::base::handle::UH uh)
{
    qz::engine::base::objectbase::ObjectManager* manager = node->getObjectManager();
    auto* target = manager != nullptr ? dynamic_cast<AbstractEditableObjectTreeNode*>(manager->getObjectByUH(uh))
                                      : nullptr;
    qz::engine::base::appendGUIDAsText(text, target != nullptr ? target->getGUID() : qz::engine::base::GUID());
}

} // namespace

SceneLuaExporter::SceneLuaExporter(qz::engine::base::InstanceRoot* instanceRoot,
                                   qz::engine::base::typebase::TypeManager* typeManager,
                                   qz::file::FileManager* filePackages,
                                   const qz::engine::base::objectbase::ObjectClass* entityClass)
    : m_instanceRoot(instanceRoot)
    , m_typeManager(typeManager)
    , m_filePackages(filePackages)
    , m_entityClass(entityClass)
    , m_filterStream(qz::engine::base::streambase::NAMING_BY_NAME,
                     objectManagerOf(instanceRoot) != nullptr ? objectManagerOf(instanceRoot)->getStreamObjectManager()
                                                              : nullptr)
{
}

SceneLuaExporter::~SceneLuaExporter() = default;

bool SceneLuaExporter::isExportName(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0' || fileName[0] == '/' || fileName[0] == '\\' ||
        std::strchr(fileName, ':') != nullptr)
        return false;
    const char* segment = fileName;
    for (const char* p = fileName;; ++p)
    {
        if (*p == '/' || *p == '\\' || *p == '\0')
        {
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return false;
            if (*p == '\0')
                return true;
            segment = p + 1;
        }
    }
}

bool SceneLuaExporter::exportToFile(const char* fileName)
{
    // Scripts name the file, and mods ship scripts: it stays inside the export folder.
    if (!isExportName(fileName) || m_instanceRoot == nullptr)
        return false;
    TemporaryHeapString text;
    text.setCapacity(INITIAL_CAPACITY);
    if (InstanceBase* scene = m_instanceRoot->findChildByClass(scene::SceneBase::getStaticObjectClass()))
        writeScene(scene, text);
    if (text.isEmpty() || m_filePackages == nullptr)
        return false;
    const std::string path = std::string(EXPORT_FOLDER) + fileName;
    return m_filePackages->writeFile(path.c_str(), text.getChars(), text.getLength(), true);
}

void SceneLuaExporter::writeScene(InstanceBase* scene, TemporaryHeapString& text)
{
    m_entities.clear();
    collectEntities(scene);
    if (!m_entities.empty())
    {
        std::sort(m_entities.begin(), m_entities.end(),
                  [](const InstanceBase* a, const InstanceBase* b) { return a->getGUID() < b->getGUID(); });
    }
    text.appendText("entities = ");
    text.appendText(LINE_END);
    appendLine(text, 0, "{");
    for (InstanceBase* entity : m_entities)
        writeEntity(entity, text, 0);
    trimTrailingComma(text);
    appendLine(text, 0, "}");
    m_entities.clear();
}

void SceneLuaExporter::collectEntities(InstanceBase* node)
{
    auto* parent = dynamic_cast<AbstractEditableObjectTreeNode*>(node->getParent());
    if (parent != nullptr && !parent->shouldWriteChild(m_filterStream, node))
        return;
    if (m_entityClass != nullptr && node->isOfClass(m_entityClass))
        m_entities.pushBack(node);
    for (std::int32_t i = 0; i < node->getNumChildren(); ++i)
    {
        if (InstanceBase* child = node->getChild(i))
            collectEntities(child);
    }
}

void SceneLuaExporter::writeEntity(InstanceBase* node, TemporaryHeapString& text, std::int32_t level)
{
    const qz::engine::base::typebase::TypeBase* type =
        m_typeManager != nullptr ? m_typeManager->getTypeByUH(node->getTypeUH()) : nullptr;
    if (type == nullptr)
        return;
    appendLine(text, level, "{");

    appendIndent(text, level);
    text.appendText("  Type = ");
    appendQuoted(text, type->getName().getChars(), type->getName().getLength());
    text.appendText(",\r\n");

    appendIndent(text, level);
    text.appendText("  TypeGUID = ");
    qz::engine::base::appendGUIDAsText(text, type->getGUID());
    text.appendText(",\r\n");

    const qz::engine::base::objectbase::ObjectClass* objectClass = node->getObjectClass();
    appendIndent(text, level);
    text.appendText("  Class = ");
    appendQuoted(text, objectClass->getName().getChars(), objectClass->getName().getLength());
    text.appendText(",\r\n");

    const std::uint32_t classId = objectClass->getClassId();
    const char idChars[4] = {static_cast<char>(classId & 0xFF), static_cast<char>((classId >> 8) & 0xFF),
                             static_cast<char>((classId >> 16) & 0xFF), static_cast<char>(classId >> 24)};
    appendIndent(text, level);
    text.appendText("  ClassId = ");
    appendQuoted(text, idChars, 4);
    text.appendText(",\r\n");

    if (auto* parent = dynamic_cast<AbstractEditableObjectTreeNode*>(node->getParent()))
    {
        appendIndent(text, level);
        text.appendText("  Parent = ");
        qz::engine::base::appendGUIDAsText(text, parent->getGUID());
        text.appendText(",\r\n");
    }

    appendLine(text, level, "  Properties =");
    appendLine(text, level, "  {");
    for (std::int32_t i = 0; i < node->getNumProperties(); ++i)
    {
        const ObjectProperty* property = node->getProperty(i);
        if (property == nullptr || !node->shouldWriteProperty(m_filterStream, *property))
            continue;
        appendIndent(text, level);
        text.appendText("    ");
        text.appendChars(property->getName().getChars(), property->getName().getLength());
        text.appendText(" = ");
        writePropertyValue(node, *property, text);
        text.appendText(",\r\n");
    }
    trimTrailingComma(text);
    appendLine(text, level, "  },");

    appendLine(text, level, "  Components =");
    appendLine(text, level, "  {");
    for (std::int32_t i = 0; i < node->getNumComponents(); ++i)
    {
        InstanceBase* component = node->getComponent(i);
        if (component != nullptr && node->shouldWriteChild(m_filterStream, component))
            writeEntity(component, text, level + 2);
    }
    trimTrailingComma(text);
    appendLine(text, level, "  }");
    appendLine(text, level, "},");
}

void SceneLuaExporter::writePropertyValue(AbstractEditableObjectTreeNode* node, const ObjectProperty& property,
                                          TemporaryHeapString& text)
{
    switch (property.getValueType())
    {
    case ObjectProperty::TYPE_UH:
        appendHandleAsGUID(text, node, property.getUH(node));
        return;
    case ObjectProperty::TYPE_UH_ARRAY:
    {
        const qz::engine::base::UHPropertyArray handles = property.getUHPropertyArray(node);
        for (std::uint32_t i = 0; i < handles.getSize(); ++i)
            appendHandleAsGUID(text, node, handles.getForLua(i));
        return;
    }
    default:
    {
        qz::script::LuaState* luaState = node->getLuaState();
        const TemporaryHeapString value = qz::engine::base::getValueAsText(
            property, node, luaState != nullptr ? luaState->getLuaState() : nullptr);
        text.appendString(value);
        return;
    }
    }
}

void SceneLuaExporter::trimTrailingComma(TemporaryHeapString& text)
{
    const std::uint32_t length = text.getLength();
    if (length >= 3 && std::memcmp(text.getChars() + length - 3, ",\r\n", 3) == 0)
        text.erase(length - 3, 1);
}

} // namespace qz::engine::state
