#pragma once

#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/base/streambase/IStreamHandleProperty.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

struct lua_State;

namespace qz::script {
class ScriptObject;
}

namespace qz::container {
class BitSet;
}

namespace qz::time {
class Time;
}

namespace qz::engine::base {
class GUID;
}

namespace qz::engine::base::treebase {
class IObjectTreeNode;
}

namespace qz::engine::base::streambase {
class ObjectInputStream;
class ObjectOutputStream;
class TempObjectInputStream;
class TempObjectOutputStream;
} // namespace qz::engine::base::streambase

/// Every typed get/set pair of the property interface, in value-type code order:
/// X(code, Name, value type, parameter type). Code 17 (enum) has no pair: enums use Int.
/// The codes are stored beside property values in object streams and never change.
#define QZ_OBJECT_PROPERTY_PAIRS(X)                                                                                   \
    X(1, Bool, bool, bool)                                                                                            \
    X(2, Char, std::int8_t, std::int8_t)                                                                              \
    X(3, Byte, std::uint8_t, std::uint8_t)                                                                            \
    X(4, Short, std::int16_t, std::int16_t)                                                                           \
    X(5, Word, std::uint16_t, std::uint16_t)                                                                          \
    X(6, Int, std::int32_t, std::int32_t)                                                                             \
    X(7, UnsignedInt, std::uint32_t, std::uint32_t)                                                                   \
    X(8, Float, float, float)                                                                                         \
    X(9, Double, double, double)                                                                                      \
    X(10, UH, ::qz::engine::base::handle::UH, ::qz::engine::base::handle::UH)                                          \
    X(11, GUID, ::qz::engine::base::GUID, const ::qz::engine::base::GUID&)                                           \
    X(12, VC2, ::qz::math::Vec2<float>, const ::qz::math::Vec2<float>&)                                              \
    X(13, VC3, ::qz::math::Vec3<float>, const ::qz::math::Vec3<float>&)                                              \
    X(14, VC4, ::qz::math::Vec4<float>, const ::qz::math::Vec4<float>&)                                              \
    X(15, QUAT, ::qz::math::Quaternion<float>, const ::qz::math::Quaternion<float>&)                                 \
    X(16, COL, ::qz::math::Color3<float>, const ::qz::math::Color3<float>&)                                          \
    X(18, DynamicString, ::qz::string::DynamicString, const ::qz::string::DynamicString&)                            \
    X(19, TemporaryHeapString, ::qz::string::TemporaryHeapString, const ::qz::string::TemporaryHeapString&)          \
    X(20, Text, const char*, const char*)                                                                             \
    X(21, IntPropertyArray, ::qz::engine::base::IntPropertyArray, const ::qz::engine::base::IntPropertyArray&)       \
    X(22, FloatPropertyArray, ::qz::engine::base::FloatPropertyArray, const ::qz::engine::base::FloatPropertyArray&) \
    X(23, UHPropertyArray, ::qz::engine::base::UHPropertyArray, const ::qz::engine::base::UHPropertyArray&)          \
    X(24, VC2PropertyArray, ::qz::engine::base::VC2PropertyArray, const ::qz::engine::base::VC2PropertyArray&)       \
    X(25, VC3PropertyArray, ::qz::engine::base::VC3PropertyArray, const ::qz::engine::base::VC3PropertyArray&)       \
    X(26, VC4PropertyArray, ::qz::engine::base::VC4PropertyArray, const ::qz::engine::base::VC4PropertyArray&)       \
    X(27, QUATPropertyArray, ::qz::engine::base::QUATPropertyArray, const ::qz::engine::base::QUATPropertyArray&)    \
    X(28, COLPropertyArray, ::qz::engine::base::COLPropertyArray, const ::qz::engine::base::COLPropertyArray&)       \
    X(29, DynamicStringPropertyArray, ::qz::engine::base::DynamicStringPropertyArray,                                \
      const ::qz::engine::base::DynamicStringPropertyArray&)                                                          \
    X(30, TemporaryHeapStringPropertyArray, ::qz::engine::base::TemporaryHeapStringPropertyArray,                    \
      const ::qz::engine::base::TemporaryHeapStringPropertyArray&)                                                    \
    X(31, StateContextHandle, ::qz::engine::base::handle::StateContextHandle,                                         \
      const ::qz::engine::base::handle::StateContextHandle&)                                                          \
    X(32, StateContextHandlePropertyArray, ::qz::engine::base::StateContextHandlePropertyArray,                      \
      const ::qz::engine::base::StateContextHandlePropertyArray&)                                                     \
    X(33, GlobalContextHandle, ::qz::engine::base::handle::GlobalContextHandle,                                       \
      const ::qz::engine::base::handle::GlobalContextHandle&)                                                         \
    X(34, GlobalContextHandlePropertyArray, ::qz::engine::base::GlobalContextHandlePropertyArray,                    \
      const ::qz::engine::base::GlobalContextHandlePropertyArray&)                                                    \
    X(35, BitSet, ::qz::container::BitSet, const ::qz::container::BitSet&)                                           \
    X(36, Time, ::qz::time::Time, const ::qz::time::Time&)

namespace qz::engine::base {

/// The reflected description of one named value of a class's objects, and the only road by
/// which generic code (editor, object streams, network sync, options and type scripts,
/// Lua, copying, defaults) reads or writes that value without knowing the concrete class.
///
/// The value travels through the typed get/set pair of the property's value-type code;
/// every other pair keeps the do-nothing behaviour of this base (get answers the kind's
/// zero value, set changes nothing). Typed sets notify the owner (`onPropertyChanged` with
/// the property index); `setValue`, `resetToDefault` and the handle setters without
/// notification do not.
///
/// The flag text and the description are borrowed: registrations pass texts that live for
/// the whole run.
class ObjectProperty
{
public:
    /// Value-type codes (stored in object streams beside each value).
    enum ValueType : std::int32_t
    {
        TYPE_BOOL = 1,
        TYPE_CHAR = 2,
        TYPE_BYTE = 3,
        TYPE_SHORT = 4,
        TYPE_WORD = 5,
        TYPE_INT = 6,
        TYPE_UNSIGNED_INT = 7,
        TYPE_FLOAT = 8,
        TYPE_DOUBLE = 9,
        TYPE_UH = 10,
        TYPE_GUID = 11,
        TYPE_VC2 = 12,
        TYPE_VC3 = 13,
        TYPE_VC4 = 14,
        TYPE_QUAT = 15,
        TYPE_COL = 16,
        TYPE_ENUM = 17,
        TYPE_DYNAMIC_STRING = 18,
        TYPE_TEMPORARY_HEAP_STRING = 19,
        TYPE_TEXT = 20,
        TYPE_INT_ARRAY = 21,
        TYPE_FLOAT_ARRAY = 22,
        TYPE_UH_ARRAY = 23,
        TYPE_VC2_ARRAY = 24,
        TYPE_VC3_ARRAY = 25,
        TYPE_VC4_ARRAY = 26,
        TYPE_QUAT_ARRAY = 27,
        TYPE_COL_ARRAY = 28,
        TYPE_DYNAMIC_STRING_ARRAY = 29,
        TYPE_TEMPORARY_HEAP_STRING_ARRAY = 30,
        TYPE_STATE_CONTEXT_HANDLE = 31,
        TYPE_STATE_CONTEXT_HANDLE_ARRAY = 32,
        TYPE_GLOBAL_CONTEXT_HANDLE = 33,
        TYPE_GLOBAL_CONTEXT_HANDLE_ARRAY = 34,
        TYPE_BIT_SET = 35,
        TYPE_TIME = 36,
    };

    /// Single-bit flag words (the flag text's words of the same name).
    enum Flag : std::uint32_t
    {
        FLAG_CONTAINER_PROPERTY = 0x1,
        FLAG_LUA_PROPERTY = 0x2,
        FLAG_NO_EDIT = 0x4,
        FLAG_NO_SAVE = 0x8,
        FLAG_EXCLUDE_FROM_TYPE = 0x10,
        FLAG_NO_NET_SYNC = 0x20,
        FLAG_CONNECTION_INPUT_ONLY = 0x40,
        FLAG_CONNECTION_OUTPUT_ONLY = 0x80,
        FLAG_USER_PREFERENCE = 0x100,
        FLAG_EDITOR_USER_PREFERENCE = 0x200,
        FLAG_LOCAL_USER_PREFERENCE = 0x400,
        FLAG_OPTION_DATA_USER_PREFERENCE = 0x800,
        FLAG_NO_EDITOR_SAVE = 0x1000,
        FLAG_PREPROCESSED = 0x2000,
        FLAG_NO_DEFAULT_VALUE_INITIALIZATION = 0x4000,
        FLAG_NO_UNINITIALIZED_VALUE_CHECK = 0x8000,
        FLAG_NET_SYNC_JOIN_DATA_ONLY = 0x10000,
        FLAG_PROPERTY_ANIMATED = 0x20000,
        FLAG_CHECK_NET_SYNC_SUPPORTED_FOR_JOIN_DATA = 0x40000,
        FLAG_NET_SYNC_UNRELIABLE = 0x80000,
        FLAG_NO_DIFF_SAVE = 0x100000,
        FLAG_NET_SYNC_COMPRESS_TYPE_BIT0 = 0x200000,
        FLAG_NET_SYNC_COMPRESS_TYPE_BIT1 = 0x400000,
        FLAG_NET_SYNC_COMPRESS_TYPE_BIT2 = 0x800000,
        FLAG_NO_CONNECTIONS = 0x1000000,
    };
    /// The compound words.
    static constexpr std::uint32_t FLAGS_READ_ONLY = 0x402C;
    static constexpr std::uint32_t FLAGS_READ_ONLY_WITH_SAVE = 0x4024;
    /// Network compression types, bits 21-23 of the flag word.
    enum CompressionType : std::uint32_t
    {
        COMPRESSION_NONE = 0,
        COMPRESSION_POSITION = 1,
        COMPRESSION_ROTATION = 2,
        COMPRESSION_LINEAR_VELOCITY = 3,
        COMPRESSION_ANGULAR_VELOCITY = 4,
    };
    static constexpr int COMPRESSION_SHIFT = 21;
    static constexpr std::uint32_t COMPRESSION_MASK = 0xE00000;

    /// Copies the name into an interned string and parses the flag word from flagText
    /// (null or empty: 0). flagText and description are kept, not copied.
    ObjectProperty(std::int32_t index, const char* name, std::int32_t valueType, const char* flagText,
                   const char* description);
    ObjectProperty(std::int32_t index, const qz::string::DynamicString& name, std::int32_t valueType,
                   const char* flagText, const char* description);
    /// Leaves the marker 0x1337 in the flag text field and releases the name.
    virtual ~ObjectProperty();

    ObjectProperty(const ObjectProperty&) = delete;
    ObjectProperty& operator=(const ObjectProperty&) = delete;

    /// The flag word of a '|'-separated flag text: exact, case-sensitive words; unknown
    /// words, empty segments and the "Editor_"/"EditorHint_" words change nothing.
    static std::uint32_t parseFlags(const char* flagText);

    std::int32_t getIndex() const { return m_index; }
    const qz::string::DynamicString& getName() const { return m_name; }
    std::int32_t getValueType() const { return m_valueType; }
    std::uint32_t getFlags() const { return m_flags; }
    bool hasFlags(std::uint32_t flags) const { return (m_flags & flags) == flags; }
    /// For a class that changes a cloned inherited property during its registration.
    void setFlags(std::uint32_t flags) { m_flags = flags; }
    const char* getFlagText() const { return m_flagText; }
    /// For a class that changes a cloned inherited property's flags during its registration;
    /// the text is borrowed and must live for the run.
    void setFlagText(const char* flagText) { m_flagText = flagText; }
    const char* getDescription() const { return m_description; }
    /// Bits 21-23 of the flag word (CompressionType).
    std::uint32_t getCompressionType() const { return (m_flags & COMPRESSION_MASK) >> COMPRESSION_SHIFT; }

    /// The kind's type name ("Float", "VC3", "Enum"); empty in this base.
    virtual const char* getTypeName() const;

#define QZ_OBJECT_PROPERTY_DECLARE_PAIR(Code, Name, Value, Param)                                                   \
    virtual Value get##Name(const treebase::IObjectTreeNode* obj) const;                                            \
    virtual void set##Name(treebase::IObjectTreeNode* obj, Param value);
    QZ_OBJECT_PROPERTY_PAIRS(QZ_OBJECT_PROPERTY_DECLARE_PAIR)
#undef QZ_OBJECT_PROPERTY_DECLARE_PAIR

    // Handle stores without change notification: the handle resolution after an object
    // stream was read goes through them, so that it does not count as a change.
    virtual void setUHWithoutNotify(treebase::IObjectTreeNode* obj, handle::UH value);
    virtual void setUHPropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj, const UHPropertyArray& value);
    virtual void setStateContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                                    const handle::StateContextHandle& value);
    virtual void setStateContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj,
                                                                 const StateContextHandlePropertyArray& value);
    virtual void setGlobalContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                                     const handle::GlobalContextHandle& value);
    virtual void setGlobalContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj,
                                                                  const GlobalContextHandlePropertyArray& value);

    /// Sets the value (with notification) from a script value of the kind's accepted type;
    /// false, nothing set, for any other.
    virtual bool setFromLua(treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value);
    /// Pushes exactly one value onto L's stack: the value as scripts see it; nil in this
    /// base. Script reads use it directly, so that a read holds no registry reference.
    virtual void pushValueToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const;
    /// The value as a script value of L's state, held beyond the call (nil gives an empty
    /// one).
    qz::script::ScriptObject pushToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const;

    // Streams. Reads set the value read through the typed set (with notification), also
    // after a short read, which flags the stream and reads zero.
    virtual void readValueFromTempStream(treebase::IObjectTreeNode* obj, streambase::TempObjectInputStream& in);
    virtual void readValueFromStream(treebase::IObjectTreeNode* obj, streambase::ObjectInputStream& in);
    virtual void writeValueToTempStream(const treebase::IObjectTreeNode* obj,
                                        streambase::TempObjectOutputStream& out) const;
    virtual void writeValueToStream(const treebase::IObjectTreeNode* obj, streambase::ObjectOutputStream& out) const;
    /// Sets the value read only when it differs from the current one.
    virtual void readValueFromTempStreamIfChanged(treebase::IObjectTreeNode* obj,
                                                  streambase::TempObjectInputStream& in);
    /// Moves one value between the two encodings without an object.
    virtual void copyValueFromTempStreamToStream(streambase::TempObjectInputStream& in,
                                                 streambase::ObjectOutputStream& out) const;
    virtual void copyValueFromStreamToTempStream(streambase::ObjectInputStream& in,
                                                 streambase::TempObjectOutputStream& out) const;

    // Enum properties answer these from their enum type; null, null, null, 0 otherwise.
    /// count names in value order.
    virtual const char* const* getEnumValueNames() const;
    /// The script namespace parts, ending with an empty text.
    virtual const char* const* getEnumNamespace() const;
    virtual const std::int32_t* getEnumValues() const;
    virtual std::int32_t getEnumValueCount() const;

    /// Copies obj's value into other's value on otherObj through the pair of this
    /// property's code, with notification. Without force an equal value is not copied.
    /// True only when the value was set: false when equal, and false when other is of
    /// another value code (it could not take the value).
    virtual bool copyValue(const treebase::IObjectTreeNode* obj, ObjectProperty& other,
                           treebase::IObjectTreeNode* otherObj, bool force) const;
    /// A standalone property of the same kind storing one value: obj's current value, or
    /// the default without obj. Same name, texts and flag word plus ContainerProperty. The
    /// caller owns it.
    virtual ObjectProperty* createContainer(std::int32_t index, const treebase::IObjectTreeNode* obj) const = 0;
    /// A new property equal to this one (flag word parsed again; a container's copied), or
    /// null when the property cannot be cloned. The caller owns it.
    virtual ObjectProperty* clone() const;
    /// Reads obj's value once unless NoUninitializedValueCheck is set; true.
    virtual bool checkValueInitialized(const treebase::IObjectTreeNode* obj) const = 0;
    /// Stores the default into obj without notification, unless NoDefaultValueInitialization.
    virtual void resetToDefault(treebase::IObjectTreeNode* obj) = 0;

    /// Where object streams set deferred handles of this property on its node.
    streambase::IStreamHandleProperty& getStreamHandleTarget() { return m_streamHandleTarget; }

protected:
    /// The owner's change notification after a typed set (nothing for a null obj).
    void notifyChanged(treebase::IObjectTreeNode* obj) const;
    /// Whether the owner keeps a change of a container's value (true for a null obj).
    bool acceptContainerChange(treebase::IObjectTreeNode* obj);

private:
    /// Forwards deferred handle stores of object streams to the non-notifying setters.
    class StreamHandleTarget : public streambase::IStreamHandleProperty
    {
    public:
        explicit StreamHandleTarget(ObjectProperty& property) : m_property(property) {}
        const char* getName() const override;
        int getValueTypeCode() const override;
        void setUH(objectbase::IObject* node, handle::UH value) override;
        void setUHArray(objectbase::IObject* node, const qz::container::Vector<handle::UH>& values) override;
        void setSCH(objectbase::IObject* node, const handle::StateContextHandle& value) override;
        void setSCHArray(objectbase::IObject* node,
                         const qz::container::Vector<handle::StateContextHandle>& values) override;
        void setGCH(objectbase::IObject* node, const handle::GlobalContextHandle& value) override;
        void setGCHArray(objectbase::IObject* node,
                         const qz::container::Vector<handle::GlobalContextHandle>& values) override;

    private:
        ObjectProperty& m_property;
    };

    std::int32_t m_index;
    qz::string::DynamicString m_name;
    std::int32_t m_valueType;
    std::uint32_t m_flags = 0;
    const char* m_flagText;
    const char* m_description;
    StreamHandleTarget m_streamHandleTarget{*this};
};

} // namespace qz::engine::base
