#pragma once

#include "qz/container/BitSet.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/math/Color3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/time/Time.h"

#include <cstdint>
#include <utility>

// The three forms every value kind of property has, written once as templates over the
// kind (ObjectPropertyKinds.h names them per kind):
//   TypedObjectPropertyBase<Kind>       - default value and every generic operation, in terms
//                                         of getValue/setValue;
//   TypedObjectProperty<Kind, Class...> - a class's member, read and written through the
//                                         class's getter and setter;
//   TypedObjectPropertyContainer<Kind>  - a standalone property that stores one value.

namespace qz::engine::base {

/// The part of a typed property that binds the typed pair of its code to the two abstract
/// accessors getValue and setValue. One specialisation per pair code (generated below).
template <std::int32_t PairCode>
class TypedPair;

#define QZ_OBJECT_PROPERTY_TYPED_PAIR(PairCode, Name, ValueT, ParamT)                                                \
    template <>                                                                                                      \
    class TypedPair<PairCode> : public ObjectProperty                                                                \
    {                                                                                                                \
    public:                                                                                                          \
        using Value = ValueT;                                                                                        \
        using Param = ParamT;                                                                                        \
        using ObjectProperty::ObjectProperty;                                                                        \
                                                                                                                     \
        /** Reads obj's value (a container ignores obj). */                                                          \
        virtual Value getValue(const treebase::IObjectTreeNode* obj) const = 0;                                      \
        /** Stores the value without change notification. */                                                         \
        virtual void setValue(treebase::IObjectTreeNode* obj, Param value) = 0;                                      \
                                                                                                                     \
        Value get##Name(const treebase::IObjectTreeNode* obj) const override { return getValue(obj); }              \
        void set##Name(treebase::IObjectTreeNode* obj, Param value) override                                         \
        {                                                                                                            \
            setValue(obj, value);                                                                                    \
            notifyChanged(obj);                                                                                      \
        }                                                                                                            \
                                                                                                                     \
        /** The typed pair of this code on any property. */                                                          \
        static Value getPair(const ObjectProperty& property, const treebase::IObjectTreeNode* obj)                   \
        {                                                                                                            \
            return property.get##Name(obj);                                                                          \
        }                                                                                                            \
        static void setPair(ObjectProperty& property, treebase::IObjectTreeNode* obj, Param value)                   \
        {                                                                                                            \
            property.set##Name(obj, value);                                                                          \
        }                                                                                                            \
    };
QZ_OBJECT_PROPERTY_PAIRS(QZ_OBJECT_PROPERTY_TYPED_PAIR)
#undef QZ_OBJECT_PROPERTY_TYPED_PAIR

/// Where an object-stream read may leave handles to be set once the stream is resolved:
/// the property and its node; both null when a value is only moved between streams.
struct PropertyStreamTarget
{
    ObjectProperty* property = nullptr;
    treebase::IObjectTreeNode* node = nullptr;
};

template <typename Kind>
class TypedObjectPropertyContainer;

/// The generic operations of one value kind. Kind supplies CODE (the value-type code),
/// PAIR (the code of its get/set pair) and typeName(). Defined for the engine's kinds only
/// (explicit instantiations).
template <typename Kind>
class TypedObjectPropertyBase : public TypedPair<Kind::PAIR>
{
public:
    using Pair = TypedPair<Kind::PAIR>;
    using Value = typename Pair::Value;
    using Param = typename Pair::Param;

    TypedObjectPropertyBase(std::int32_t index, const qz::string::DynamicString& name, Param defaultValue,
                            const char* flagText, const char* description);

    const Value& getDefaultValue() const { return m_defaultValue; }
    /// For a class that changes a cloned inherited property during its registration.
    void setDefaultValue(Param value) { m_defaultValue = value; }

    const char* getTypeName() const override;

    bool setFromLua(treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value) override;
    void pushValueToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const override;

    void readValueFromTempStream(treebase::IObjectTreeNode* obj, streambase::TempObjectInputStream& in) override;
    void readValueFromStream(treebase::IObjectTreeNode* obj, streambase::ObjectInputStream& in) override;
    void writeValueToTempStream(const treebase::IObjectTreeNode* obj,
                                streambase::TempObjectOutputStream& out) const override;
    void writeValueToStream(const treebase::IObjectTreeNode* obj, streambase::ObjectOutputStream& out) const override;
    void readValueFromTempStreamIfChanged(treebase::IObjectTreeNode* obj,
                                          streambase::TempObjectInputStream& in) override;
    void copyValueFromTempStreamToStream(streambase::TempObjectInputStream& in,
                                         streambase::ObjectOutputStream& out) const override;
    void copyValueFromStreamToTempStream(streambase::ObjectInputStream& in,
                                         streambase::TempObjectOutputStream& out) const override;

    bool copyValue(const treebase::IObjectTreeNode* obj, ObjectProperty& other, treebase::IObjectTreeNode* otherObj,
                   bool force) const override;
    ObjectProperty* createContainer(std::int32_t index, const treebase::IObjectTreeNode* obj) const override;
    bool checkValueInitialized(const treebase::IObjectTreeNode* obj) const override;
    void resetToDefault(treebase::IObjectTreeNode* obj) override;

    // The handle kinds store through their own non-notifying setter; the others ignore it.
    void setUHWithoutNotify(treebase::IObjectTreeNode* obj, handle::UH value) override;
    void setUHPropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj, const UHPropertyArray& value) override;
    void setStateContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                            const handle::StateContextHandle& value) override;
    void setStateContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj,
                                                         const StateContextHandlePropertyArray& value) override;
    void setGlobalContextHandleWithoutNotify(treebase::IObjectTreeNode* obj,
                                             const handle::GlobalContextHandle& value) override;
    void setGlobalContextHandlePropertyArrayWithoutNotify(treebase::IObjectTreeNode* obj,
                                                          const GlobalContextHandlePropertyArray& value) override;

    /// The same as setValue.
    void setWithoutNotify(treebase::IObjectTreeNode* obj, Param value) { this->setValue(obj, value); }

    /// Whether two values of the kind are equal by the kind's rule (exact for numbers and
    /// vectors, rotations for QUAT, identity for interned strings, bytes for heap strings).
    static bool valuesEqual(const Value& a, const Value& b);

protected:
    /// Reads one value in the kind's encoding; handles of object streams are left to be
    /// resolved through target when it names a property.
    static Value readValue(streambase::TempObjectInputStream& in);
    static Value readValue(streambase::ObjectInputStream& in, const PropertyStreamTarget& target);
    static void writeValue(streambase::TempObjectOutputStream& out, const Value& value);
    static void writeValue(streambase::ObjectOutputStream& out, const Value& value);

    /// A container's store: the new value replaces the stored one unless the owner (when
    /// given) refuses the change, which puts the old value back.
    void storeAsContainer(treebase::IObjectTreeNode* obj, Param value);

    /// Stores value through setValue when the kind's pair is PairCode.
    template <std::int32_t PairCode, typename T>
    void storeWithoutNotify(treebase::IObjectTreeNode* obj, const T& value);

    Value m_defaultValue;
};

/// A class's member property: getValue and setValue call the class's getter and setter on
/// the object, which must be of Class. GetterResult is the value or, for the Ref forms, a
/// const reference to it; SetterArg is the setter's parameter type.
template <typename Kind, typename Class, typename GetterResult, typename SetterArg>
class TypedObjectProperty : public TypedObjectPropertyBase<Kind>
{
public:
    using Base = TypedObjectPropertyBase<Kind>;
    using Value = typename Base::Value;
    using Param = typename Base::Param;
    using Getter = GetterResult (Class::*)() const;
    using Setter = void (Class::*)(SetterArg);

    TypedObjectProperty(std::int32_t index, const qz::string::DynamicString& name, Param defaultValue,
                        const char* flagText, const char* description, Getter getter, Setter setter)
        : Base(index, name, defaultValue, flagText, description), m_getter(getter), m_setter(setter)
    {
    }

    Value getValue(const treebase::IObjectTreeNode* obj) const override
    {
        return static_cast<Value>((static_cast<const Class*>(obj)->*m_getter)());
    }
    void setValue(treebase::IObjectTreeNode* obj, Param value) override
    {
        (static_cast<Class*>(obj)->*m_setter)(static_cast<SetterArg>(value));
    }

    ObjectProperty* clone() const override
    {
        return new TypedObjectProperty(this->getIndex(), this->getName(), this->m_defaultValue, this->getFlagText(),
                                       this->getDescription(), m_getter, m_setter);
    }

    Getter getGetter() const { return m_getter; }
    Setter getSetter() const { return m_setter; }

private:
    Getter m_getter;
    Setter m_setter;
};

/// A standalone property that stores one value itself (the default field is the value).
/// The owner node, when given, may refuse a change; the old value is then put back.
template <typename Kind>
class TypedObjectPropertyContainer : public TypedObjectPropertyBase<Kind>
{
public:
    using Base = TypedObjectPropertyBase<Kind>;
    using Value = typename Base::Value;
    using Param = typename Base::Param;

    using Base::Base;

    Value getValue(const treebase::IObjectTreeNode*) const override { return this->m_defaultValue; }
    void setValue(treebase::IObjectTreeNode* obj, Param value) override { this->storeAsContainer(obj, value); }
    /// Copies the value and the flag word.
    ObjectProperty* clone() const override;
};

} // namespace qz::engine::base
