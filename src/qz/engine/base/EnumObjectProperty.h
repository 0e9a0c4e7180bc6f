#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/script/ScriptObject.h"

namespace qz::engine::base {

namespace detail {

/// The script side of enum properties, shared by every enum type.
bool setEnumFromLua(ObjectProperty& property, treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value,
                    const EnumTypeInfo& type);
void pushEnumToLua(const ObjectProperty& property, const treebase::IObjectTreeNode* obj, lua_State* L,
                   const EnumTypeInfo& type);

} // namespace detail

template <typename Class, typename E>
class EnumObjectPropertyContainer;

/// A class's enum-valued member (value-type code 17, carried through the Int pair): the
/// getter returns E and the setter takes E. Scripts see the enum's constants; only values of
/// E's script class are accepted from them. Streams carry one byte (see the kind's codec).
template <typename Class, typename E>
class EnumObjectProperty : public TypedObjectProperty<EnumPropertyKind, Class, E, E>
{
public:
    using Base = TypedObjectProperty<EnumPropertyKind, Class, E, E>;
    using typename Base::Getter;
    using typename Base::Setter;

    EnumObjectProperty(std::int32_t index, const qz::string::DynamicString& name, E defaultValue,
                       const char* flagText, const char* description, Getter getter, Setter setter)
        : Base(index, name, static_cast<std::int32_t>(defaultValue), flagText, description, getter, setter)
    {
    }

    const char* const* getEnumValueNames() const override { return EnumType<E>::getValueNames(); }
    const char* const* getEnumNamespace() const override { return EnumType<E>::getNamespace(); }
    const std::int32_t* getEnumValues() const override { return EnumType<E>::getValues(); }
    std::int32_t getEnumValueCount() const override { return EnumType<E>::getInfo().getCount(); }

    bool setFromLua(treebase::IObjectTreeNode* obj, const qz::script::ScriptObject& value) override
    {
        return detail::setEnumFromLua(*this, obj, value, EnumType<E>::getInfo());
    }
    void pushValueToLua(const treebase::IObjectTreeNode* obj, lua_State* L) const override
    {
        detail::pushEnumToLua(*this, obj, L, EnumType<E>::getInfo());
    }

    /// The flag word is parsed again from the flag text, with ContainerProperty added.
    ObjectProperty* createContainer(std::int32_t index, const treebase::IObjectTreeNode* obj) const override
    {
        auto* container = new EnumObjectPropertyContainer<Class, E>(
            index, this->getName(), static_cast<E>(obj != nullptr ? this->getValue(obj) : this->m_defaultValue),
            this->getFlagText(), this->getDescription());
        container->setFlags(ObjectProperty::parseFlags(this->getFlagText()) | ObjectProperty::FLAG_CONTAINER_PROPERTY);
        return container;
    }
    ObjectProperty* clone() const override
    {
        return new EnumObjectProperty(this->getIndex(), this->getName(), static_cast<E>(this->m_defaultValue),
                                      this->getFlagText(), this->getDescription(), this->getGetter(),
                                      this->getSetter());
    }
};

/// A standalone enum property that stores its value and keeps E's tables.
template <typename Class, typename E>
class EnumObjectPropertyContainer : public EnumObjectProperty<Class, E>
{
public:
    EnumObjectPropertyContainer(std::int32_t index, const qz::string::DynamicString& name, E value,
                                const char* flagText, const char* description)
        : EnumObjectProperty<Class, E>(index, name, value, flagText, description, nullptr, nullptr)
    {
    }

    std::int32_t getValue(const treebase::IObjectTreeNode*) const override { return this->m_defaultValue; }
    void setValue(treebase::IObjectTreeNode* obj, std::int32_t value) override { this->storeAsContainer(obj, value); }

    /// Copies the value and the flag word.
    ObjectProperty* clone() const override
    {
        auto* copy = new EnumObjectPropertyContainer(this->getIndex(), this->getName(),
                                                     static_cast<E>(this->m_defaultValue), this->getFlagText(),
                                                     this->getDescription());
        copy->setFlags(this->getFlags());
        return copy;
    }
};

} // namespace qz::engine::base
