#include "qz/engine/base/ObjectProperty.h"

#include "qz/container/BitSet.h"
#include "qz/engine/base/FlagTextParser.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/time/Time.h"

#include <lua.hpp>

#include <cstdint>
#include <iterator>

namespace qz::engine::base {

namespace {

// The single-bit words in position order; a word's bit is 1 << its position.
constexpr const char* SINGLE_BIT_WORDS[] = {
    "ContainerProperty",
    "LuaProperty",
    "NoEdit",
    "NoSave",
    "ExcludeFromType",
    "NoNetSync",
    "ConnectionInputOnly",
    "ConnectionOutputOnly",
    "UserPreference",
    "EditorUserPreference",
    "LocalUserPreference",
    "OptionDataUserPreference",
    "NoEditorSave",
    "Preprocessed",
    "NoDefaultValueInitialization",
    "NoUninitializedValueCheck",
    "NetSyncJoinDataOnly",
    "PropertyAnimated",
    "CheckNetSyncSupportedForJoinData",
    "NetSyncUnreliable",
    "NoDiffSave",
    "NetSyncCompressTypeBit0",
    "NetSyncCompressTypeBit1",
    "NetSyncCompressTypeBit2",
    "NoConnections",
};
static_assert(std::size(SINGLE_BIT_WORDS) == 25);

constexpr FlagRule COMPOUND_WORDS[] = {
    {"ReadOnly", FlagRuleOperation::Or, ObjectProperty::FLAGS_READ_ONLY},
    {"ReadOnlyWithSave", FlagRuleOperation::Or, ObjectProperty::FLAGS_READ_ONLY_WITH_SAVE},
    {"CompressionTypePosition", FlagRuleOperation::Or, 0x200000},
    {"CompressionTypeRotation", FlagRuleOperation::Or, 0x400000},
    {"CompressionTypeLinearVelocity", FlagRuleOperation::Or, 0x600000},
    {"CompressionTypeAngularVelocity", FlagRuleOperation::Or, 0x800000},
    {"NoConnections", FlagRuleOperation::Or, ObjectProperty::FLAG_NO_CONNECTIONS},
};

// Editor words ("Editor_Debug", "EditorHint_Out"), which editors read from the flag text,
// add nothing.
constexpr FlagRule EDITOR_PREFIXES[] = {
    {"Editor_", FlagRuleOperation::Or, 0u},
    {"EditorHint_", FlagRuleOperation::Or, 0u},
};

constexpr FlagTextTables PROPERTY_FLAG_TABLES = {SINGLE_BIT_WORDS, COMPOUND_WORDS, EDITOR_PREFIXES};

/// The base result of the Text pair: an empty text that lives for the whole run.
constexpr const char EMPTY_TEXT[] = "";

} // namespace

std::uint32_t ObjectProperty::parseFlags(const char* flagText)
{
    return parseFlagText(flagText, 0u, PROPERTY_FLAG_TABLES);
}

ObjectProperty::ObjectProperty(std::int32_t index, const char* name, std::int32_t valueType, const char* flagText,
                               const char* description)
    // Names given as texts are the static names of registered properties: permanent, so that
    // copying them (as every stream record read by name does) never takes the string lock.
    : ObjectProperty(index, qz::string::DynamicString::constructStatic(name), valueType, flagText, description)
{
}

ObjectProperty::ObjectProperty(std::int32_t index, const qz::string::DynamicString& name, std::int32_t valueType,
                               const char* flagText, const char* description)
    : m_index(index)
    , m_name(name)
    , m_valueType(valueType)
    , m_flagText(flagText)
    , m_description(description)
{
    m_flags = parseFlags(flagText);
}

ObjectProperty::~ObjectProperty()
{
    // A marker that makes a use after destruction recognisable in a debugger.
    m_flagText = reinterpret_cast<const char*>(std::uintptr_t{0x1337});
    m_name.release();
}

const char* ObjectProperty::getTypeName() const
{
    return EMPTY_TEXT;
}

// The pairs of the other codes: get answers the kind's zero value, set does nothing.
#define QZ_OBJECT_PROPERTY_DEFINE_PAIR(Code, Name, Value, Param)                                                    \
    Value ObjectProperty::get##Name(const treebase::IObjectTreeNode*) const                                         \
    {                                                                                                               \
        return PairZero<Value>::get();                                                                              \
    }                                                                                                               \
    void ObjectProperty::set##Name(treebase::IObjectTreeNode*, Param) {}

namespace {

template <typename T>
struct PairZero
{
    static T get() { return T(); }
};
template <>
struct PairZero<qz::math::Quaternion<float>>
{
    static qz::math::Quaternion<float> get() { return qz::math::Quaternion<float>(0.0f, 0.0f, 0.0f, 1.0f); }
};
template <>
struct PairZero<const char*>
{
    static const char* get() { return EMPTY_TEXT; }
};

} // namespace

QZ_OBJECT_PROPERTY_PAIRS(QZ_OBJECT_PROPERTY_DEFINE_PAIR)
#undef QZ_OBJECT_PROPERTY_DEFINE_PAIR

void ObjectProperty::setUHWithoutNotify(treebase::IObjectTreeNode*, handle::UH) {}
void ObjectProperty::setUHPropertyArrayWithoutNotify(treebase::IObjectTreeNode*, const UHPropertyArray&) {}
void ObjectProperty::setStateContextHandleWithoutNotify(treebase::IObjectTreeNode*, const handle::StateContextHandle&)
{
}
void ObjectProperty::setStateContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode*,
                                                                     const StateContextHandlePropertyArray&)
{
}
void ObjectProperty::setGlobalContextHandleWithoutNotify(treebase::IObjectTreeNode*,
                                                         const handle::GlobalContextHandle&)
{
}
void ObjectProperty::setGlobalContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode*,
                                                                      const GlobalContextHandlePropertyArray&)
{
}

bool ObjectProperty::setFromLua(treebase::IObjectTreeNode*, const qz::script::ScriptObject&)
{
    return false;
}

void ObjectProperty::pushValueToLua(const treebase::IObjectTreeNode*, lua_State* L) const
{
    lua_pushnil(L);
}

qz::script::ScriptObject ObjectProperty::pushToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const
{
    qz::script::ScriptObject result(L);
    pushValueToLua(obj, L);
    result.setFromTop(L);
    return result;
}

void ObjectProperty::readValueFromTempStream(treebase::IObjectTreeNode*, streambase::TempObjectInputStream&) {}
void ObjectProperty::readValueFromStream(treebase::IObjectTreeNode*, streambase::ObjectInputStream&) {}
void ObjectProperty::writeValueToTempStream(const treebase::IObjectTreeNode*, streambase::TempObjectOutputStream&) const
{
}
void ObjectProperty::writeValueToStream(const treebase::IObjectTreeNode*, streambase::ObjectOutputStream&) const {}
void ObjectProperty::readValueFromTempStreamIfChanged(treebase::IObjectTreeNode*, streambase::TempObjectInputStream&)
{
}
void ObjectProperty::copyValueFromTempStreamToStream(streambase::TempObjectInputStream&,
                                                     streambase::ObjectOutputStream&) const
{
}
void ObjectProperty::copyValueFromStreamToTempStream(streambase::ObjectInputStream&,
                                                     streambase::TempObjectOutputStream&) const
{
}

const char* const* ObjectProperty::getEnumValueNames() const
{
    return nullptr;
}
const char* const* ObjectProperty::getEnumNamespace() const
{
    return nullptr;
}
const std::int32_t* ObjectProperty::getEnumValues() const
{
    return nullptr;
}
std::int32_t ObjectProperty::getEnumValueCount() const
{
    return 0;
}

bool ObjectProperty::copyValue(const treebase::IObjectTreeNode*, ObjectProperty&, treebase::IObjectTreeNode*,
                               bool) const
{
    return false;
}

ObjectProperty* ObjectProperty::clone() const
{
    return nullptr;
}

void ObjectProperty::notifyChanged(treebase::IObjectTreeNode* obj) const
{
    if (obj != nullptr)
        obj->onPropertyChanged(m_index);
}

bool ObjectProperty::acceptContainerChange(treebase::IObjectTreeNode* obj)
{
    return obj == nullptr || obj->acceptContainerPropertyChange(this);
}

// ---- Deferred handle stores of object streams ----------------------------------------

namespace {

treebase::IObjectTreeNode* asNode(objectbase::IObject* node)
{
    return static_cast<treebase::IObjectTreeNode*>(node);
}

template <typename T>
PropertyArray<T> toPropertyArray(const qz::container::Vector<T>& values)
{
    PropertyArray<T> array;
    array.getVector() = values;
    return array;
}

} // namespace

const char* ObjectProperty::StreamHandleTarget::getName() const
{
    return m_property.getName().getChars();
}

int ObjectProperty::StreamHandleTarget::getValueTypeCode() const
{
    return m_property.getValueType();
}

void ObjectProperty::StreamHandleTarget::setUH(objectbase::IObject* node, handle::UH value)
{
    m_property.setUHWithoutNotify(asNode(node), value);
}

void ObjectProperty::StreamHandleTarget::setUHArray(objectbase::IObject* node,
                                                    const qz::container::Vector<handle::UH>& values)
{
    m_property.setUHPropertyArrayWithoutNotify(asNode(node), toPropertyArray(values));
}

void ObjectProperty::StreamHandleTarget::setSCH(objectbase::IObject* node, const handle::StateContextHandle& value)
{
    m_property.setStateContextHandleWithoutNotify(asNode(node), value);
}

void ObjectProperty::StreamHandleTarget::setSCHArray(
    objectbase::IObject* node, const qz::container::Vector<handle::StateContextHandle>& values)
{
    m_property.setStateContextHandlePropertyArrayWithoutNotify(asNode(node), toPropertyArray(values));
}

void ObjectProperty::StreamHandleTarget::setGCH(objectbase::IObject* node, const handle::GlobalContextHandle& value)
{
    m_property.setGlobalContextHandleWithoutNotify(asNode(node), value);
}

void ObjectProperty::StreamHandleTarget::setGCHArray(
    objectbase::IObject* node, const qz::container::Vector<handle::GlobalContextHandle>& values)
{
    m_property.setGlobalContextHandlePropertyArrayWithoutNotify(asNode(node), toPropertyArray(values));
}

} // namespace qz::engine::base
