#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/PropertyDataBlock.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <iosfwd>

struct lua_State;

namespace qz::engine::base {
class EnvHolderBase;
struct EnvTable;
} // namespace qz::engine::base

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base::streambase {
class ObjectInputStream;
class ObjectOutputStream;
} // namespace qz::engine::base::streambase

namespace qz::engine::base::treebase {

class IDirtyObjectListener;

/// The common base of every object in the engine's trees: instances and components, types
/// and resources, modules and their scenes, GUI widgets. It keeps the node's identity (GUID,
/// handle), its parent link, its flag words (one for the node, one per property of its
/// class), its flag text, its cached Lua object, its script-declared property values and its
/// one dirty-object listener, and reads and writes its properties and children in object
/// streams. Children themselves are the derived classes' business.
///
/// The flag word uses the bit names of objectbase::ClassFlag. Per-property words use the
/// PROPERTY_* bits below; the instance layer and network synchronisation define others.
class AbstractEditableObjectTreeNode : public IEditableObjectTreeNode
{
    QZ_OBJECT(AbstractEditableObjectTreeNode, IEditableObjectTreeNode)

public:
    /// Per-property word: the value changed since it was last read from a stream.
    static constexpr std::uint32_t PROPERTY_CHANGED = 0x2;
    /// Per-property word: the value was set on this node rather than inherited.
    static constexpr std::uint32_t PROPERTY_NOT_INHERITED = 0x40;
    /// Per-property word: copies of the property's NoSave and NoDiffSave flags.
    static constexpr std::uint32_t PROPERTY_NO_SAVE = 0x200;
    static constexpr std::uint32_t PROPERTY_NO_DIFF_SAVE = 0x400;

    /// Stream layouts and purposes the node's stream operations tell apart.
    static constexpr std::int32_t PURPOSE_JOIN_DATA = 1;
    static constexpr std::int32_t PURPOSE_NO_TYPE_CODES = 2;
    static constexpr std::int32_t PURPOSE_NO_CHANGE_CLEAR = 4;

    /// The most properties one node writes: the count is one byte.
    static constexpr std::int32_t MAX_WRITTEN_PROPERTIES = 255;
    /// The deepest chain of children one read makes: each level costs a stream a few bytes
    /// but the reader a chain of stack frames, so a deeper one is refused.
    static constexpr std::int32_t MAX_CHILD_DEPTH = 256;

    /// environment: the table through which the node finds its object manager and Lua
    /// state; may be null (the node then has neither).
    explicit AbstractEditableObjectTreeNode(EnvTable* environment = nullptr);
    /// The table of the environment holder a factory builds the node with (null: none).
    explicit AbstractEditableObjectTreeNode(EnvHolderBase* environment);
    /// Frees the per-property words, the cached Lua reference and the script-property block;
    /// userdata scripts still hold for the node stop naming it.
    ~AbstractEditableObjectTreeNode() override;

    AbstractEditableObjectTreeNode(const AbstractEditableObjectTreeNode&) = delete;
    AbstractEditableObjectTreeNode& operator=(const AbstractEditableObjectTreeNode&) = delete;

    // IObject
    /// Always null: error tags are switched off.
    errortag::ErrorTagger* getErrorTagger() const override;
    void reservedHook() override;

    // IObjectTreeNode
    handle::UH getUnifiedHandle() const override;
    const qz::string::DynamicString& getClassName() const override;
    IObjectTreeNode* getParent() const override;
    std::int32_t getNumProperties() const override;
    const PropertyList& getProperties() const override;
    ObjectProperty* getProperty(std::int32_t index) const override;
    ObjectProperty* findPropertyByName(const qz::string::DynamicString& name) const override;
    std::int32_t getNumEventListeners() const override;
    const EventListenerList& getEventListeners() const override;
    eventbase::ObjectEventListener* getEventListener(std::int32_t index) const override;
    eventbase::ObjectEventListener* findEventListenerByName(const qz::string::DynamicString& name) const override;
    void onPropertyChanged(std::int32_t propertyIndex) override;
    const PropertyDataBlock& getPropertyData() const override;
    PropertyDataBlock& getPropertyData() override;
    eventbase::QueuedItem* getPendingEventList() const override;
    void setPendingEventList(eventbase::QueuedItem* head) override;

    // IEditableObjectTreeNode
    void setGUID(const GUID& guid) override;
    const GUID& getGUID() const override;
    bool hasName() const override;
    void setNameProperty(const qz::string::DynamicString& name) override;
    const qz::string::DynamicString& getName() const override;
    /// Class name, the name in double quotes when the node has one, and the GUID text.
    qz::string::TemporaryHeapString getDescription() const override;
    void setUH(handle::UH uh) override;
    void storeGUID(const GUID& guid, bool generated) override;
    void storeName(const qz::string::DynamicString& name) override;

    /// Sets ConstructCalled, makes the per-property words (NoSave and NoDiffSave copied
    /// in) and the script-property block. Called once, before any property is used.
    virtual void initialize();
    /// The node's cached Lua userdata, made on the first call: the same userdata for the
    /// node's whole life, whatever state is asked later.
    virtual const qz::script::ScriptObject& getScriptObject(lua_State* L);
    /// Renames the node through the identity manager of its environment.
    virtual void setName(const qz::string::DynamicString& name);
    virtual std::uint32_t getFlags() const;
    /// ConstructCalled stays as it was and MagicCheck stays set.
    virtual void setFlags(std::uint32_t flags);
    virtual const qz::string::DynamicString& getStringFlags() const;
    virtual void copyFlagsFrom(const AbstractEditableObjectTreeNode& other);
    virtual void onFlagsCopied(const AbstractEditableObjectTreeNode& other);
    /// Parses '|'-separated node flag names on top of the current word (or of 0 with
    /// replace). An empty text changes nothing.
    virtual void setStringFlags(const char* text, bool replace);
    /// Properties, then children; true when both read completely.
    virtual bool read(streambase::ObjectInputStream& in, bool skipValues);
    virtual void write(streambase::ObjectOutputStream& out);
    /// The per-property word of index; 0 for an index outside the class's properties.
    virtual std::uint32_t getPropertyFlags(std::int32_t index) const;
    /// Sets the per-property word of index; an index outside the properties changes nothing.
    virtual void setPropertyFlags(std::int32_t index, std::uint32_t flags);
    /// Keeps the first listener; a second one is ignored.
    virtual void addDirtyObjectListener(IDirtyObjectListener* listener);
    virtual void removeDirtyObjectListener(IDirtyObjectListener* listener);
    virtual bool hasDirtyObjectListener(IDirtyObjectListener* listener) const;
    /// The installed listener, or null.
    IDirtyObjectListener* getDirtyObjectListener() const { return m_dirtyObjectListener; }
    /// The Lua state of the node's environment, or null.
    virtual qz::script::LuaState* getLuaState() const;
    /// The environment's object manager when it is a scene's, else null.
    virtual objectbase::ObjectManager* getSceneObjectManager();
    virtual const objectbase::ObjectManager* getSceneObjectManager() const;
    /// Called after the instance manager ran its queued deletions.
    virtual void onQueuedDeletesProcessed();
    virtual bool keepsPendingEventList() const;

    /// Reads a class id, has the stream's object manager make that object, reads it and
    /// adds it as a child; null when nothing was made. A child that would lie deeper than
    /// MAX_CHILD_DEPTH below the node the read started at is not made: the stream is then
    /// marked failed.
    virtual IObjectTreeNode* readChild(streambase::ObjectInputStream& in);
    virtual void writeChild(streambase::ObjectOutputStream& out, IObjectTreeNode* child);
    /// One property record; null when it named no property of the class, had another type
    /// or could not be read.
    virtual ObjectProperty* readProperty(streambase::ObjectInputStream& in, bool skipValue);
    virtual bool readChildren(streambase::ObjectInputStream& in);
    virtual bool shouldWriteChild(const streambase::ObjectOutputStream& out, IObjectTreeNode* child) const;
    virtual bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const;
    virtual void writeProperty(streambase::ObjectOutputStream& out, const ObjectProperty& property);
    /// The count and each written child. Children that would lie deeper than MAX_CHILD_DEPTH
    /// below the node the write started at, where no read takes them back, are not written:
    /// the count is 0, the stream fails and the refusal is logged.
    virtual void writeChildren(streambase::ObjectOutputStream& out);
    /// True when every record named a property of the class and was read.
    virtual bool readProperties(streambase::ObjectInputStream& in, bool skipValues);
    /// More than MAX_WRITTEN_PROPERTIES to write cannot be counted in the one-byte count:
    /// the stream is then marked failed and nothing is written.
    virtual void writeProperties(streambase::ObjectOutputStream& out);
    /// The class the node stands for; types answer the class they describe.
    virtual objectbase::ObjectClass* getRepresentedObjectClass() const;

    /// The object manager of the node's environment, or null.
    objectbase::ObjectManager* getObjectManager() const;
    /// The environment's manager when it is a state's, its parent when it is a scene's.
    objectbase::ObjectManager* getStateObjectManager() const;
    /// "GUID('0x%08X','0x%08X','0x%08X','0x%08X')".
    qz::string::TemporaryHeapString getGUIDString() const;
    /// Tells the listener, when one is set, that the node is dirty.
    void notifyDirtyObjectListener();

    /// Set by the owner of the tree.
    void setParent(IObjectTreeNode* parent) { m_parent = parent; }
    EnvTable* getEnvironment() const { return m_environment; }
    /// Position in the instance layer's list of changed objects; -1 when not listed.
    std::int32_t getChangedListIndex() const { return m_changedListIndex; }
    void setChangedListIndex(std::int32_t index) { m_changedListIndex = index; }

    // The Lua side of the class; names as they appear in the error texts.
    /// Algorithms of "setPropertyValue": raises on a missing property or a value the
    /// property does not take.
    static int setPropertyFromLua(lua_State* L);
    /// "getPropertyValue" and the other index functions find the property through it;
    /// raises the getProperty messages.
    static ObjectProperty* getPropertyForLua(lua_State* L);
    /// The same, also giving the node it read (never null when it returns).
    static ObjectProperty* getPropertyForLua(lua_State* L, const AbstractEditableObjectTreeNode*& node);
    static int getStringFlagsToLua(lua_State* L);
    static int isPropertyValueInheritedToLua(lua_State* L);
    static int findPropertyIndexByNameToLua(lua_State* L);
    static int getParentToLua(lua_State* L);
    /// The node bound at index, read as a writable or (constOk) any node; null otherwise.
    static AbstractEditableObjectTreeNode* toNode(lua_State* L, int index, bool constOk);
    /// Pushes node's cached userdata, or nil when node is null or not of this family.
    static void pushNode(lua_State* L, IObjectTreeNode* node);
    /// The dump text: the description and, with a Lua state, "Name = value" per property.
    static void writeDump(std::ostream& out, const void* object);

    // The values behind the node's own property objects ("Guid" to "ChildWarningsExist").
    GUID getGUIDPropertyValue() const;
    /// Through setGUID, so the object manager re-keys the node.
    void setGUIDPropertyValue(const GUID& guid);
    qz::string::DynamicString getClassNamePropertyValue() const;
    qz::string::TemporaryHeapString getReferenceString() const;
    /// Active error tags; 0 without an error tagger, which is what every node has.
    std::int32_t getErrorCount() const;
    std::int32_t getWarningCount() const;
    bool getChildErrorsExist() const;
    bool getChildWarningsExist() const;
    // The read-only properties take no value.
    void ignoreDynamicString(const qz::string::DynamicString& value);
    void ignoreTemporaryHeapString(const qz::string::TemporaryHeapString& value);
    void ignoreInt(std::int32_t value);
    void ignoreBool(bool value);

private:
    /// The chunked form of a record: by name with a size field, in streams that have it.
    static bool isChunked(const streambase::ObjectInputStream& in);
    static bool isByName(std::int32_t namingMode);
    void releasePropertyFlags();

    GUID m_guid;
    EnvTable* m_environment;
    IObjectTreeNode* m_parent = nullptr;
    std::uint32_t* m_propertyFlags = nullptr;
    /// How many per-property words exist (all reads and writes stay below it).
    std::int32_t m_propertyFlagCount = 0;
    IDirtyObjectListener* m_dirtyObjectListener = nullptr;
    qz::string::DynamicString m_stringFlags;
    PropertyDataBlock m_propertyData;
    qz::script::ScriptObject m_scriptObject;
    handle::UH m_uh;
    std::uint32_t m_flags = objectbase::CLASS_FLAG_MAGIC_CHECK;
    std::int32_t m_changedListIndex = -1;
};

} // namespace qz::engine::base::treebase
