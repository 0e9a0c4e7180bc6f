#pragma once

#include "qz/engine/base/eventbase/ObjectEvent.h"
#include "qz/script/ScriptObject.h"

namespace qz::engine::base::eventbase {

/// An event whose fields are defined in Lua: a values table, and a types table that gives
/// each field's LuaPropertyType, so that the event can also travel in object streams.
///
/// Fields are the types table's entries with a string key and a LuaPropertyType value, in
/// the order Lua's table iteration yields them: writer and reader must use types tables with
/// the same entries. In a stream the event is its fields alone, without a class id.
class AbstractLuaObjectEvent : public ObjectEvent
{
public:
    /// 'ALUe' in memory.
    static constexpr std::uint32_t CLASS_ID = 0x65554C41u;

    /// Keeps references to both tables.
    AbstractLuaObjectEvent(const qz::script::ScriptObject& values, const qz::script::ScriptObject& types);
    /// Keeps references to both tables, then reads every typed field from the stream into
    /// the values table.
    AbstractLuaObjectEvent(streambase::ObjectInputStream& stream, const qz::script::ScriptObject& values,
                           const qz::script::ScriptObject& types);

    const char* getEventName() const override { return "AbstractLuaObjectEvent"; }
    std::uint32_t getClassId() const override { return CLASS_ID; }
    /// The reference names the values table itself; nothing is copied.
    void pushToLua(qz::script::ScriptObject& table) const override;
    /// Each field with its type's encoding. A field whose value is missing or of another
    /// kind is written as its type's zero value, so that the reader still finds one value
    /// per field.
    void writeToStream(streambase::ObjectOutputStream& stream) const override;

    const qz::script::ScriptObject& getValues() const { return m_values; }
    const qz::script::ScriptObject& getTypes() const { return m_types; }

    /// The field type of a LuaPropertyType value at the stack index (an object of that
    /// enumeration's class); false for anything else.
    static bool readFieldType(lua_State* L, int index, std::int32_t& type);

protected:
    /// Reads every typed field from the stream into the values table.
    void readTypedFields(streambase::ObjectInputStream& stream);

    qz::script::ScriptObject m_values;
    qz::script::ScriptObject m_types;
};

/// The concrete kinds. Their own behaviour: a table read from Lua becomes the values table
/// (the types stay as constructed); a stream is read with the types table.
template <std::uint32_t ClassId, ObjectEventPauseBehaviour Pause, bool Transient>
class LuaObjectEventKind : public AbstractLuaObjectEvent
{
public:
    using AbstractLuaObjectEvent::AbstractLuaObjectEvent;

    std::uint32_t getClassId() const override { return ClassId; }
    void readFromStream(streambase::ObjectInputStream& stream) override { readTypedFields(stream); }
    void readFromLua(const qz::script::ScriptObject& table) override { m_values = table; }
    ObjectEventPauseBehaviour getPauseBehaviour() const override { return Pause; }
    bool isTransient() const override { return Transient; }
};

} // namespace qz::engine::base::eventbase
