#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treebase/TreeNodeHandle.h"
#include "qz/script/LuaContainer.h"
#include "qz/script/LuaTemplatedIterator.h"

#include <cstdint>

struct lua_State;

namespace qz::engine::base {

class InstanceBase;

/// A script's view of an instance's component or child list, type id "TPtr". It holds the
/// instance's handle, not the instance: the list is read when an iterator is built from it,
/// and a deleted instance shows an empty list.
class LuaInstanceListVector : public qz::script::LuaContainer
{
public:
    static constexpr std::uint32_t TYPE_ID = objectbase::makeClassId("TPtr");

    LuaInstanceListVector(const InstanceBase* instance, bool components);

    /// A Vector of IObjectTreeNode* read from the instance now (empty once it is gone).
    void* getVector() const override;
    std::uint32_t getTypeId() const override { return TYPE_ID; }

private:
    treebase::TreeNodeHandle m_instance;
    bool m_components;
    mutable qz::container::Vector<treebase::IObjectTreeNode*> m_read;
};

/// The components of an instance.
class LuaComponentVector : public LuaInstanceListVector
{
public:
    explicit LuaComponentVector(const InstanceBase* instance) : LuaInstanceListVector(instance, true) {}
};

/// The children of an instance.
class LuaInstanceVector : public LuaInstanceListVector
{
public:
    explicit LuaInstanceVector(const InstanceBase* instance) : LuaInstanceListVector(instance, false) {}
};

/// Lua iterator over a "TPtr" container ("ComponentVectorIterator" or
/// "InstanceVectorIterator", after Name): a snapshot of handles taken when it is built, so
/// later changes of the list do not show and an element deleted since is passed over.
template <const char* Name>
class LuaInstanceListIterator : public qz::script::LuaTemplatedIterator<treebase::TreeNodeHandle>
{
public:
    explicit LuaInstanceListIterator(lua_State* L) : LuaTemplatedIterator(L, treebase::TreeNodeHandle()) {}

    bool takeFrom(const qz::script::ScriptObject& containerReference);
    void pushNext(lua_State* L);

    qz::script::ScriptClass& getLuaClass() const override { return getScriptClass(); }
    static qz::script::ScriptClass& getScriptClass();
    /// Registers the class, its constructor, "next" and "hasInitFailed" unless its global is
    /// set in L.
    static void registerToLua(lua_State* L);
};

inline constexpr char COMPONENT_VECTOR_ITERATOR_NAME[] = "ComponentVectorIterator";
inline constexpr char INSTANCE_VECTOR_ITERATOR_NAME[] = "InstanceVectorIterator";
using LuaComponentVectorIterator = LuaInstanceListIterator<COMPONENT_VECTOR_ITERATOR_NAME>;
using LuaInstanceVectorIterator = LuaInstanceListIterator<INSTANCE_VECTOR_ITERATOR_NAME>;

} // namespace qz::engine::base
