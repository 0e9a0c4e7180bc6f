#include "qz/engine/base/LuaComponentVector.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/treebase/TreeIteratorLua.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base {

LuaInstanceListVector::LuaInstanceListVector(const InstanceBase* instance, bool components)
    : m_instance(instance), m_components(components)
{
}

void* LuaInstanceListVector::getVector() const
{
    m_read.clear();
    const InstanceBase* instance = InstanceBase::cast(dynamic_cast<objectbase::IObject*>(m_instance.resolve()));
    if (instance == nullptr)
        return &m_read;
    const std::int32_t count = m_components ? instance->getNumComponents() : instance->getNumChildren();
    m_read.reserve(static_cast<std::uint32_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        InstanceBase* element = m_components ? instance->getComponent(i) : instance->getChild(i);
        if (!m_read.pushBack(element))
            break;
    }
    return &m_read;
}

template <const char* Name>
bool LuaInstanceListIterator<Name>::takeFrom(const qz::script::ScriptObject& containerReference)
{
    return LuaTemplatedIterator::template takeFrom<treebase::IObjectTreeNode*>(
        containerReference, LuaInstanceListVector::TYPE_ID,
        [](const treebase::IObjectTreeNode* node) { return treebase::TreeNodeHandle(node); });
}

template <const char* Name>
void LuaInstanceListIterator<Name>::pushNext(lua_State* L)
{
    treebase::IObjectTreeNode* node = nullptr;
    for (;;)
    {
        const treebase::TreeNodeHandle handle = LuaTemplatedIterator::next();
        if (handle.isEmpty())
            break;
        node = handle.resolve();
        if (node != nullptr)
            break;
    }
    treebase::AbstractEditableObjectTreeNode::pushNode(L, node);
}

template <const char* Name>
qz::script::ScriptClass& LuaInstanceListIterator<Name>::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, Name, nullptr,
                                               &treebase::detail::destroyIterator<LuaInstanceListIterator>);
    return scriptClass;
}

namespace {

bool checkOneArgument(lua_State* L)
{
    return lua_gettop(L) == 2;
}

template <typename Iterator>
int constructIterator(lua_State* L, std::uint32_t)
{
    auto* iterator = new (std::nothrow) Iterator(L);
    if (iterator == nullptr)
        return luaL_error(L, "not enough memory");
    bool taken = false;
    {
        // Gone before an error is raised: a Lua error leaves by a long jump.
        qz::script::ScriptObject container(L);
        lua_pushvalue(L, 2);
        container.setFromTop(L);
        taken = iterator->takeFrom(container);
    }
    if (!taken)
    {
        delete iterator;
        return qz::script::raiseLuaError(L, "qz::script::LuaTemplatedIterator<", Iterator::getScriptClass().getClassName(),
                                         ">::LuaTemplatedIterator - ", qz::script::LUA_TEMPLATED_ITERATOR_NOT_CONTAINER);
    }
    qz::script::pushAdoptedObject(L, iterator, Iterator::getScriptClass());
    return 1;
}

} // namespace

template <const char* Name>
void LuaInstanceListIterator<Name>::registerToLua(lua_State* L)
{
    if (qz::script::hasLuaGlobal(L, Name))
        return;
    treebase::detail::registerIteratorClass<LuaInstanceListIterator>(L, Name);
    getScriptClass().pushClassTable(L);
    qz::script::addConstructorOverload(L, Name, &checkOneArgument, &constructIterator<LuaInstanceListIterator>, 0);
}

template class LuaInstanceListIterator<COMPONENT_VECTOR_ITERATOR_NAME>;
template class LuaInstanceListIterator<INSTANCE_VECTOR_ITERATOR_NAME>;

} // namespace qz::engine::base
