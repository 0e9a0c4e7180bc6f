#include "qz/engine/base/treebase/ObjectPropertyScript.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/StreamLog.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <lua.hpp>

#include <cctype>
#include <cstdio>

namespace qz::engine::base::treebase {

namespace {

const char* const SET_GUID_SOURCE = "qz::engine::base::treebase::ObjectPropertyScript::setPropertyGUID";
const char* const SET_GUID_ARRAY_SOURCE = "qz::engine::base::treebase::ObjectPropertyScript::setPropertyGUIDArray";
const char* const RESOLVE_SOURCE = "qz::engine::base::treebase::ObjectPropertyScript::resolveGUIDs";

qz::sys::ILogger* loggerOf(const AbstractEditableObjectTreeNode& node)
{
    const objectbase::ObjectManager* manager = node.getObjectManager();
    return manager != nullptr ? manager->getLogger() : nullptr;
}

void logMissingProperty(const AbstractEditableObjectTreeNode& node, const char* source, const char* what,
                        std::int32_t index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", index);
    streambase::logStreamWarning(loggerOf(node), source, what, number, "\" found");
}

/// The object of guid in manager or, failing that, in its parents in turn; then what the
/// external resolvers of the chain answer.
IEditableObjectTreeNode* findByGUID(const objectbase::ObjectManager& manager, const GUID& guid)
{
    for (const objectbase::ObjectManager* current = &manager; current != nullptr; current = current->getParent())
    {
        if (IEditableObjectTreeNode* object = current->getObjectByGUID(guid))
            return object;
    }
    return manager.findObjectByGUIDThroughResolvers(guid);
}

/// Resolves guid to a handle: the none handle for the none GUID (found), else the handle of
/// the object found; false when none is found.
bool resolveGUID(const objectbase::ObjectManager& manager, const GUID& guid, handle::UH& out)
{
    if (guid == GUID_NONE)
    {
        out = handle::UH_NONE;
        return true;
    }
    IEditableObjectTreeNode* object = findByGUID(manager, guid);
    if (object == nullptr)
        return false;
    out = object->getUnifiedHandle();
    return true;
}

void logInvalidGUID(const AbstractEditableObjectTreeNode& node, const ObjectProperty& property)
{
    streambase::logStreamWarning(loggerOf(node), RESOLVE_SOURCE, "Invalid GUID given for ", node.getName().getChars(),
                                 " property ", property.getName().getChars(), " (see property script)");
}

void clearInheritedMark(AbstractEditableObjectTreeNode& node, std::int32_t index)
{
    node.setPropertyFlags(index,
                          node.getPropertyFlags(index) & ~AbstractEditableObjectTreeNode::PROPERTY_NOT_INHERITED);
}

void appendGUIDText(qz::string::TemporaryHeapString& out, const GUID& guid)
{
    char text[64];
    guid.format(text, sizeof text);
    out.appendText(text);
}

/// A name in a Lua comment: a line break would end the comment and make the rest code.
void appendCommentText(qz::string::TemporaryHeapString& out, const char* text)
{
    for (; *text != '\0'; ++text)
        out.appendChar(*text == '\r' || *text == '\n' ? ' ' : *text);
}

void appendQuoted(qz::string::TemporaryHeapString& out, const char* text)
{
    out.appendString(quoteString(qz::string::TemporaryHeapString(text)));
}

/// The lines that tell a reader what a type or resource GUID named when it was written.
void appendLastKnownLines(const objectbase::ObjectManager& manager, handle::UH uh, qz::string::TemporaryHeapString& out)
{
    const std::uint32_t kind = handle::getKind(uh);
    if (kind != 1 && kind != 2)
        return;
    const IEditableObjectTreeNode* object = manager.getObjectByUH(uh);
    if (object == nullptr)
        return;
    out.appendText("  ");
    out.appendText(kind == 1 ? "resourceManager" : "typeManager");
    out.appendText(":setLastKnownNameForGUID(");
    appendGUIDText(out, object->getGUID());
    out.appendText(", ");
    appendQuoted(out, object->getName().getChars());
    out.appendText(");\r\n");
    if (kind != 1)
        return;
    const ObjectProperty* filename = object->findPropertyByName(qz::string::DynamicString("Filename"));
    if (filename == nullptr || filename->getValueType() != ObjectProperty::TYPE_DYNAMIC_STRING)
        return;
    out.appendText("  resourceManager:setLastKnownFilenameForGUID(");
    appendGUIDText(out, object->getGUID());
    out.appendText(", ");
    appendQuoted(out, filename->getDynamicString(object).getChars());
    out.appendText(");\r\n");
}

/// The handle as the GUID of its object with suffix and the object's name as a comment,
/// or GUID_NONE with suffix when it names nothing.
void appendHandleText(const objectbase::ObjectManager& manager, handle::UH uh, const char* suffix,
                      qz::string::TemporaryHeapString& out)
{
    const IEditableObjectTreeNode* object = uh != handle::UH_NONE ? manager.getObjectByUH(uh) : nullptr;
    if (object == nullptr)
    {
        out.appendText("GUID_NONE");
        out.appendText(suffix);
        return;
    }
    appendGUIDText(out, object->getGUID());
    out.appendText(suffix);
    out.appendText(" -- ");
    appendCommentText(out, object->getName().getChars());
}

/// The property name with its first letter in upper case.
void appendAccessorName(qz::string::TemporaryHeapString& out, const ObjectProperty& property)
{
    const char* name = property.getName().getChars();
    if (*name == '\0')
        return;
    out.appendChar(static_cast<char>(std::toupper(static_cast<unsigned char>(*name))));
    out.appendText(name + 1);
}

} // namespace

void ObjectPropertyScript::setPropertyGUID(AbstractEditableObjectTreeNode& node, std::int32_t index, const GUID& guid,
                                           bool markInherited)
{
    const ObjectProperty* property = node.getProperty(index);
    if (property == nullptr || property->getValueType() != ObjectProperty::TYPE_UH)
    {
        logMissingProperty(node, SET_GUID_SOURCE, "No UH property with index \"", index);
        return;
    }
    m_singles.pushBack(PendingSingle{index, guid, markInherited});
}

void ObjectPropertyScript::setPropertyGUIDArray(lua_State* L, AbstractEditableObjectTreeNode& node,
                                                std::int32_t index, int tableIndex, bool markInherited)
{
    const int table = tableIndex > 0 ? tableIndex : lua_gettop(L) + tableIndex + 1;
    bool allGUIDs = lua_istable(L, table);
    {
        // Owned values are gone before an error leaves this function by a long jump.
        PendingArray pending{index, {}, markInherited};
        if (allGUIDs)
        {
            lua_pushnil(L);
            while (lua_next(L, table) != 0)
            {
                const GUID* guid = qz::script::readValueObject<const GUID>(L, -1);
                lua_pop(L, 1);
                if (guid == nullptr)
                {
                    lua_pop(L, 1);
                    allGUIDs = false;
                    break;
                }
                pending.guids.pushBack(*guid);
            }
        }
        if (allGUIDs)
        {
            const ObjectProperty* property = node.getProperty(index);
            if (property == nullptr || property->getValueType() != ObjectProperty::TYPE_UH_ARRAY)
                logMissingProperty(node, SET_GUID_ARRAY_SOURCE, "No UH array property with index \"", index);
            else
                m_arrays.pushBack(static_cast<PendingArray&&>(pending));
        }
    }
    if (!allGUIDs)
        qz::script::raiseLuaError(L, "qz::engine::base::treebase::ObjectPropertyScript::setPropertyGUIDArray - ",
                                  "Invalid type, expecting GUID");
}

bool ObjectPropertyScript::resolveGUIDs(objectbase::ObjectManager& manager, AbstractEditableObjectTreeNode& node)
{
    bool allFound = true;
    for (const PendingSingle& pending : m_singles)
    {
        ObjectProperty* property = node.getProperty(pending.index);
        if (property == nullptr)
            continue;
        handle::UH uh;
        if (!resolveGUID(manager, pending.guid, uh))
        {
            logInvalidGUID(node, *property);
            allFound = false;
            continue;
        }
        property->setUH(&node, uh);
        if (pending.markInherited)
            clearInheritedMark(node, pending.index);
    }
    for (const PendingArray& pending : m_arrays)
    {
        ObjectProperty* property = node.getProperty(pending.index);
        if (property == nullptr)
            continue;
        UHPropertyArray handles;
        for (const GUID& guid : pending.guids)
        {
            handle::UH uh;
            if (resolveGUID(manager, guid, uh))
            {
                handles.pushBack(uh);
            }
            else
            {
                logInvalidGUID(node, *property);
                allFound = false;
            }
        }
        property->setUHPropertyArray(&node, handles);
        if (pending.markInherited)
            clearInheritedMark(node, pending.index);
    }
    m_singles.clear();
    m_arrays.clear();
    return allFound;
}

void ObjectPropertyScript::writePropertyLine(objectbase::ObjectManager& manager, const ObjectProperty& property,
                                             const AbstractEditableObjectTreeNode& node, const char* variableName,
                                             qz::string::TemporaryHeapString& out)
{
    switch (property.getValueType())
    {
    case ObjectProperty::TYPE_UH:
    {
        const handle::UH uh = property.getUH(&node);
        appendLastKnownLines(manager, uh, out);
        out.appendText("  ");
        out.appendText(variableName);
        out.appendText(":setPropertyGUID(");
        out.appendText(variableName);
        out.appendText(".Property");
        appendAccessorName(out, property);
        out.appendText(", ");
        appendHandleText(manager, uh, ")", out);
        return;
    }
    case ObjectProperty::TYPE_UH_ARRAY:
    {
        const UHPropertyArray handles = property.getUHPropertyArray(&node);
        for (const handle::UH& uh : handles)
            appendLastKnownLines(manager, uh, out);
        out.appendText("  ");
        out.appendText(variableName);
        out.appendText(":setPropertyGUIDArray(");
        out.appendText(variableName);
        out.appendText(".Property");
        appendAccessorName(out, property);
        out.appendText(", ");
        const std::uint32_t count = handles.getSize();
        if (count == 0)
        {
            out.appendText("{})");
        }
        else if (count == 1)
        {
            out.appendChar('{');
            appendHandleText(manager, handles[0], "})", out);
        }
        else
        {
            out.appendText("\r\n    {");
            for (std::uint32_t i = 0; i < count; ++i)
            {
                if (i != 0)
                    out.appendText("\r\n    ");
                appendHandleText(manager, handles[i], i + 1 < count ? ", " : "})", out);
            }
        }
        return;
    }
    default:
    {
        qz::script::LuaState* state = node.getLuaState();
        out.appendText("  ");
        out.appendText(variableName);
        out.appendText(":set");
        appendAccessorName(out, property);
        out.appendChar('(');
        if (state != nullptr && state->getLuaState() != nullptr)
            out.appendString(getValueAsText(property, &node, state->getLuaState()));
        out.appendChar(')');
        return;
    }
    }
}

} // namespace qz::engine::base::treebase
