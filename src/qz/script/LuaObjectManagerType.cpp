#include "qz/script/LuaObjectManagerType.h"

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/script/LuaValueTypeSupport.h"

namespace qz::script {

template <>
ScriptClass& getScriptClass<qz::engine::base::objectbase::ObjectManager>()
{
    // Two managers have no script equality: "==" raises the class's not-registered error.
    return makeValueScriptClass<qz::engine::base::objectbase::ObjectManager>("ObjectManager", nullptr, nullptr);
}

void registerObjectManagerToLua(lua_State* L)
{
    getScriptClass<qz::engine::base::objectbase::ObjectManager>().registerToLua(L);
}

} // namespace qz::script
