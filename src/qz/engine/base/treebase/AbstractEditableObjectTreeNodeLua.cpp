// The registration of AbstractEditableObjectTreeNode: its property objects and the Lua
// functions every tree node has.

#include "qz/engine/base/LuaBindWrapper.h"
#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/engine/base/errortag/ErrorTagger.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/ChildIterator.h"
#include "qz/engine/base/treebase/LuaObjectTreeNodeVector.h"
#include "qz/engine/base/treebase/LuaObjectTreeNodeWithDepthVector.h"
#include "qz/engine/base/treebase/TreeNodeWithDepthPair.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaContainer.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <ostream>

namespace qz::engine::base::treebase {

namespace {

using Node = AbstractEditableObjectTreeNode;
using qz::script::BOUND_OBJECT_ADOPTED;
using qz::script::BOUND_OBJECT_CONST;

const char* const GET_PROPERTY_PREFIX = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::getProperty - ";
const char* const SET_PROPERTY_PREFIX =
    "qz::engine::base::treebase::AbstractEditableObjectTreeNode::setPropertyFromLua - ";
const char* const INVALID_CLASS_PROPERTY = "Attempt to get property from invalid class";

// The two call shapes of the node functions, with the bridge's standard messages.

/// Method shape: the node is argument 1 and not counted.
int methodArgumentCount(lua_State* L)
{
    return lua_gettop(L) - 1;
}

/// The node of a method call, judged after the count and the arguments; raises when it is
/// not a node (or, for writable, a const one).
Node* methodSelf(lua_State* L, bool writable)
{
    Node* node = Node::toNode(L, 1, !writable);
    if (node == nullptr)
    {
        if (writable && Node::toNode(L, 1, true) != nullptr)
            qz::script::raiseConstObjectError(L);
        qz::script::raiseInvalidObjectError(L);
    }
    return node;
}

/// Value shape: every argument counts, the node among them.
void checkValueArgumentCount(lua_State* L, int expected)
{
    const int received = lua_gettop(L);
    if (received != expected)
        qz::script::raiseArgumentCountError(L, expected, received);
}

std::int32_t readIndexArgument(lua_State* L, int index, int argumentNumber)
{
    std::int32_t value = 0;
    if (!qz::script::luaToInt(L, index, value))
        qz::script::raiseArgumentTypeError(L, argumentNumber, index);
    return value;
}

// Method functions.

int getNumPropertiesLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    qz::script::pushValue(L, methodSelf(L, false)->getNumProperties());
    return 1;
}

int getUnifiedHandleLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    qz::script::pushUHCopy(L, methodSelf(L, false)->getUnifiedHandle());
    return 1;
}

int getParentUnifiedHandleLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    const IObjectTreeNode* parent = methodSelf(L, false)->getParent();
    qz::script::pushUHCopy(L, parent != nullptr ? parent->getUnifiedHandle() : handle::UH_NONE);
    return 1;
}

int getClassIdLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    objectbase::pushClassIdCopy(L, methodSelf(L, false)->getObjectClass()->getClassId());
    return 1;
}

int getObjectClassLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    qz::script::pushConstReference(L, methodSelf(L, false)->getObjectClass(),
                                   objectbase::ObjectClass::getScriptClass());
    return 1;
}

int getNameLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    qz::script::pushValue(L, methodSelf(L, false)->getName());
    return 1;
}

int getGUIDLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    // A read-only copy: a reference to the node's own GUID would outlive a deleted node.
    qz::script::pushValueCopy(L, methodSelf(L, false)->getGUID(), BOUND_OBJECT_ADOPTED | BOUND_OBJECT_CONST);
    return 1;
}

int setGUIDLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    const GUID* guid = qz::script::readValueObject<const GUID>(L, 2);
    if (guid == nullptr)
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    methodSelf(L, true)->setGUID(*guid);
    return 0;
}

int isInheritedLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    const objectbase::ObjectClass* asked = nullptr;
    if (!qz::script::luaToObject(L, 2, 0u, false, asked, objectbase::ObjectClass::getScriptClass()))
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    qz::script::pushValue(L, methodSelf(L, false)->isOfClass(asked));
    return 1;
}

// Value functions.

int isInheritedByClassIdLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const objectbase::ClassIdValue* classId = nullptr;
    if (!qz::script::luaToObject(L, 2, 0u, false, classId, objectbase::getClassIdScriptClass()))
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    const Node* node = Node::toNode(L, 1, true);
    qz::script::pushValue(L, node != nullptr && node->getObjectClass()->isOfClassId(classId->value));
    return 1;
}

int isInheritedByClassNameLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const char* text = nullptr;
    if (!qz::script::luaToText(L, 2, text))
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    bool inherited = false;
    if (const Node* node = Node::toNode(L, 1, true))
        inherited = node->getObjectClass()->isOfClassName(qz::string::DynamicString(text));
    qz::script::pushValue(L, inherited);
    return 1;
}

int getPropertyValueLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const Node* node = nullptr;
    Node::getPropertyForLua(L, node)->pushValueToLua(node, L);
    return 1;
}

int getPropertyTypeStringLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    qz::script::pushValue(L, Node::getPropertyForLua(L)->getTypeName());
    return 1;
}

int getPropertyStringFlagsLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const char* flagText = Node::getPropertyForLua(L)->getFlagText();
    qz::script::pushValue(L, flagText != nullptr ? flagText : "");
    return 1;
}

int getPropertyDescriptionLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const char* description = Node::getPropertyForLua(L)->getDescription();
    qz::script::pushValue(L, description != nullptr ? description : "");
    return 1;
}

int getPropertyNameLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    qz::script::pushValue(L, Node::getPropertyForLua(L)->getName());
    return 1;
}

int getEnumPropertyStringsLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const ObjectProperty* property = Node::getPropertyForLua(L);
    lua_newtable(L);
    const char* const* names = property->getEnumValueNames();
    const std::int32_t count = property->getEnumValueCount();
    if (names == nullptr || count <= 0)
        return 1;
    luaL_Buffer prefix;
    luaL_buffinit(L, &prefix);
    if (const char* const* parts = property->getEnumNamespace())
    {
        for (; *parts != nullptr && **parts != '\0'; ++parts)
        {
            luaL_addstring(&prefix, *parts);
            luaL_addchar(&prefix, '.');
        }
    }
    luaL_pushresult(&prefix);
    const int prefixIndex = lua_gettop(L);
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (names[i] == nullptr || names[i][0] == '\0')
        {
            lua_pushliteral(L, "");
        }
        else
        {
            lua_pushvalue(L, prefixIndex);
            lua_pushstring(L, names[i]);
            lua_concat(L, 2);
        }
        lua_rawseti(L, prefixIndex - 1, i + 1);
    }
    lua_pop(L, 1);
    return 1;
}

int setNoSaveLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    bool noSave = false;
    if (!qz::script::luaToBool(L, 2, noSave))
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    if (Node* node = Node::toNode(L, 1, false))
    {
        const std::uint32_t flags = node->getFlags();
        node->setFlags(noSave ? flags | objectbase::CLASS_FLAG_NO_SAVE : flags & ~objectbase::CLASS_FLAG_NO_SAVE);
    }
    return 0;
}

/// Value shape (node, signal index, function): the connection to the class's script signal
/// at that index, owned by Lua; nil for no node, an index the class has no signal at, or a
/// value that is not a function.
int connectSignalLua(lua_State* L)
{
    checkValueArgumentCount(L, 3);
    const std::int32_t index = readIndexArgument(L, 2, 2);
    const Node* node = Node::toNode(L, 1, true);
    if (node == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    const objectbase::ObjectClass::LuaSignalWrapperList& wrappers = node->getObjectClass()->getLuaSignalWrappers();
    if (index < 0 || static_cast<std::uint32_t>(index) >= wrappers.size() || wrappers[index] == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    qz::script::pushAdoptedObject(L, wrappers[index]->connect(L, 1, 3), LuaBindWrapper::getScriptClass());
    return 1;
}

// The values behind the node's own property objects.

/// The one empty reference string, kept for the whole run and copied out.
const qz::string::TemporaryHeapString& emptyReferenceString()
{
    static const qz::string::TemporaryHeapString empty;
    return empty;
}

} // namespace

// Property accessors ------------------------------------------------------------------

GUID Node::getGUIDPropertyValue() const
{
    return getGUID();
}

void Node::setGUIDPropertyValue(const GUID& guid)
{
    setGUID(guid);
}

qz::string::DynamicString Node::getClassNamePropertyValue() const
{
    return getClassName();
}

void Node::ignoreDynamicString(const qz::string::DynamicString& /*value*/) {}

qz::string::TemporaryHeapString Node::getReferenceString() const
{
    return emptyReferenceString();
}

void Node::ignoreTemporaryHeapString(const qz::string::TemporaryHeapString& /*value*/) {}

std::int32_t Node::getErrorCount() const
{
    const errortag::ErrorTagger* tagger = getErrorTagger();
    if (tagger == nullptr || (tagger->getFlags() & errortag::ErrorTagKind::ERROR_MASK) == 0)
        return 0;
    return tagger->countErrors();
}

std::int32_t Node::getWarningCount() const
{
    const errortag::ErrorTagger* tagger = getErrorTagger();
    if (tagger == nullptr || (tagger->getFlags() & errortag::ErrorTagKind::Warning) == 0)
        return 0;
    return tagger->countWarnings();
}

bool Node::getChildErrorsExist() const
{
    const errortag::ErrorTagger* tagger = getErrorTagger();
    return tagger != nullptr && tagger->hasChildErrors();
}

bool Node::getChildWarningsExist() const
{
    const errortag::ErrorTagger* tagger = getErrorTagger();
    return tagger != nullptr && tagger->hasChildWarnings();
}

void Node::ignoreInt(std::int32_t /*value*/) {}

void Node::ignoreBool(bool /*value*/) {}

// Lua functions with their own error texts ----------------------------------------------

Node* Node::toNode(lua_State* L, int index, bool constOk)
{
    Node* node = nullptr;
    if (!qz::script::luaToObject(L, index, constOk ? 0u : BOUND_OBJECT_CONST, false, node, getScriptClass()))
        return nullptr;
    return node;
}

void Node::pushNode(lua_State* L, IObjectTreeNode* node)
{
    auto* editable = dynamic_cast<Node*>(node);
    if (editable == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    editable->getScriptObject(L).push(L);
}

ObjectProperty* Node::getPropertyForLua(lua_State* L)
{
    const Node* node = nullptr;
    return getPropertyForLua(L, node);
}

ObjectProperty* Node::getPropertyForLua(lua_State* L, const Node*& node)
{
    const std::int32_t index = readIndexArgument(L, 2, 2);
    node = toNode(L, 1, true);
    if (node == nullptr)
        qz::script::raiseLuaError(L, GET_PROPERTY_PREFIX, INVALID_CLASS_PROPERTY);
    if (index < 0 || index >= node->getNumProperties())
        qz::script::raiseLuaError(L, GET_PROPERTY_PREFIX, "Object property index out of bounds.");
    ObjectProperty* property = node->getProperty(index);
    if (property == nullptr)
        qz::script::raiseLuaError(L, GET_PROPERTY_PREFIX, "Property is NULL.");
    return property;
}

int Node::setPropertyFromLua(lua_State* L)
{
    const int received = methodArgumentCount(L);
    if (received != 2)
        return qz::script::raiseArgumentCountError(L, 2, received);
    const std::int32_t index = readIndexArgument(L, 2, 1);
    Node* node = methodSelf(L, true);
    ObjectProperty* property = node->getProperty(index);
    if (property == nullptr)
        return qz::script::raiseLuaError(L, SET_PROPERTY_PREFIX, "Invalid property.");
    bool accepted = false;
    {
        // Released before any error is raised: a Lua error leaves by a long jump.
        qz::script::ScriptObject value(L);
        value.setFromIndex(L, 3);
        accepted = property->setFromLua(node, value);
    }
    if (!accepted)
        return qz::script::raiseLuaError(L, SET_PROPERTY_PREFIX, "Invalid parameter for ",
                                         node->getClassName().getChars(), " property \"",
                                         property->getName().getChars(), "\" (expecting ", property->getTypeName(),
                                         ")");
    return 0;
}

int Node::getStringFlagsToLua(lua_State* L)
{
    checkValueArgumentCount(L, 1);
    const Node* node = toNode(L, 1, true);
    if (node == nullptr)
        return qz::script::raiseLuaError(
            L, "qz::engine::base::treebase::AbstractEditableObjectTreeNode::getStringFlagsToLua - ",
            "Attempt to get object string flags from invalid class");
    qz::script::pushValue(L, node->getStringFlags());
    return 1;
}

int Node::isPropertyValueInheritedToLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const std::int32_t index = readIndexArgument(L, 2, 2);
    const Node* node = toNode(L, 1, true);
    if (node == nullptr)
        return qz::script::raiseLuaError(
            L, "qz::engine::base::treebase::AbstractEditableObjectTreeNode::isPropertyValueInheritedToLua - ",
            INVALID_CLASS_PROPERTY);
    // An index outside the properties has no word: it reads as inherited.
    qz::script::pushValue(L, (node->getPropertyFlags(index) & PROPERTY_NOT_INHERITED) == 0);
    return 1;
}

int Node::findPropertyIndexByNameToLua(lua_State* L)
{
    checkValueArgumentCount(L, 2);
    const char* name = nullptr;
    if (!qz::script::luaToText(L, 2, name))
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    const Node* node = toNode(L, 1, true);
    if (node == nullptr)
        return qz::script::raiseLuaError(
            L, "qz::engine::base::treebase::AbstractEditableObjectTreeNode::findPropertyIndexByNameToLua - ",
            INVALID_CLASS_PROPERTY);
    std::int32_t index = -1;
    {
        const ObjectProperty* property = node->findPropertyByName(qz::string::DynamicString(name));
        if (property != nullptr)
            index = property->getIndex();
    }
    qz::script::pushValue(L, index);
    return 1;
}

int Node::getParentToLua(lua_State* L)
{
    checkValueArgumentCount(L, 1);
    const Node* node = toNode(L, 1, true);
    if (node == nullptr)
        return qz::script::raiseLuaError(
            L, "qz::engine::base::treebase::AbstractEditableObjectTreeNode::getParentToLua - ",
            "Attempt to call getParentToLua from invalid class");
    pushNode(L, node->getParent());
    return 1;
}

void Node::writeDump(std::ostream& out, const void* object)
{
    const Node* node = static_cast<const Node*>(object);
    out << node->getDescription().getChars();
    qz::script::LuaState* state = node->getLuaState();
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    const std::int32_t count = node->getNumProperties();
    for (std::int32_t i = 0; i < count; ++i)
    {
        const ObjectProperty* property = node->getProperty(i);
        if (property == nullptr)
            continue;
        out << '\n' << property->getName().getChars() << " = ";
        const qz::string::TemporaryHeapString value = getValueAsText(*property, node, L);
        if (!value.isEmpty())
            out << value.getChars();
    }
    out << '\n';
}

// Registration ------------------------------------------------------------------------

QZ_REFLECT(AbstractEditableObjectTreeNode, "AbEO", 0, "engine.base.treebase", "")
{
    r.property("Guid", &Node::getGUIDPropertyValue, &Node::setGUIDPropertyValue, GUID_NONE,
               "NoUninitializedValueCheck|NoDefaultValueInitialization|NoEdit|NoNetSync|ExcludeFromType");
    r.property("ClassName", &Node::getClassNamePropertyValue, &Node::ignoreDynamicString, qz::string::DynamicString(),
               "NoDefaultValueInitialization|ReadOnly|ExcludeFromType");
    r.property("ReferenceString", &Node::getReferenceString, &Node::ignoreTemporaryHeapString,
               qz::string::TemporaryHeapString(), "ReadOnly|ExcludeFromType|ReadOnly");
    r.property("Errors", &Node::getErrorCount, &Node::ignoreInt, 0, "ReadOnly|Editor_DevDebug|ReadOnly");
    r.property("Warnings", &Node::getWarningCount, &Node::ignoreInt, 0, "ReadOnly|Editor_DevDebug|ReadOnly");
    r.property("ChildErrorsExist", &Node::getChildErrorsExist, &Node::ignoreBool, false,
               "ReadOnly|Editor_DevDebug|ReadOnly");
    r.property("ChildWarningsExist", &Node::getChildWarningsExist, &Node::ignoreBool, false,
               "ReadOnly|Editor_DevDebug|ReadOnly");


    lua_State* L = r.getLuaState();
    if (L == nullptr)
        return;
    qz::script::ScriptClass& scriptClass = Node::getScriptClass();
    struct Binding
    {
        const char* name;
        qz::script::LuaCFunction function;
    };
    static const Binding bindings[] = {
        {"getNumProperties", &getNumPropertiesLua},
        {"getUnifiedHandle", &getUnifiedHandleLua},
        {"getParentUnifiedHandle", &getParentUnifiedHandleLua},
        {"getClassId", &getClassIdLua},
        {"getObjectClass", &getObjectClassLua},
        {"getName", &getNameLua},
        {"getGUID", &getGUIDLua},
        {"setGUID", &setGUIDLua},
        {"isInheritedByClassId", &isInheritedByClassIdLua},
        {"isInheritedByClassName", &isInheritedByClassNameLua},
        {"isInherited", &isInheritedLua},
        {"setPropertyValue", &Node::setPropertyFromLua},
        {"getPropertyValue", &getPropertyValueLua},
        {"getPropertyTypeString", &getPropertyTypeStringLua},
        {"getPropertyStringFlags", &getPropertyStringFlagsLua},
        {"getPropertyDescription", &getPropertyDescriptionLua},
        {"getEnumPropertyStrings", &getEnumPropertyStringsLua},
        {"getStringFlags", &Node::getStringFlagsToLua},
        {"getPropertyName", &getPropertyNameLua},
        {"findPropertyIndexByName", &Node::findPropertyIndexByNameToLua},
        {"isPropertyValueInherited", &Node::isPropertyValueInheritedToLua},
        {"getParent", &Node::getParentToLua},
        {"setNoSave", &setNoSaveLua},
        {"connectSignal", &connectSignalLua},
    };
    for (const Binding& binding : bindings)
        qz::script::registerClassFunction(L, binding.name, nullptr, 0, binding.function, scriptClass);
    scriptClass.setToStringFunction(&Node::writeDump);
    scriptClass.allowPointerComparison();

    // The small classes through which scripts walk nodes.
    qz::script::LuaContainer::registerToLua(L);
    TreeNodeWithDepthPair::registerToLua(L);
    ChildIterator::registerToLua(L);
    LuaObjectTreeNodeVectorIterator::registerToLua(L);
    LuaObjectTreeNodeWithDepthVectorIterator::registerToLua(L);
}

} // namespace qz::engine::base::treebase
