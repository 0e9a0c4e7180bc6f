#include "qz/engine/base/objectbase/IObject.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::objectbase {

namespace {

constexpr std::uint32_t IOBJECT_CLASS_ID = makeClassId("IObj");

} // namespace

ObjectClass* IObject::getObjectClass() const
{
    return getStaticObjectClass();
}

qz::script::ScriptClass& IObject::getObjectScriptClass() const
{
    return getScriptClass();
}

ObjectClass* IObject::getStaticObjectClass()
{
    // The only class that names its source file.
    static ObjectClass* const objectClass = ObjectClass::findOrCreate("IObject", 0, IOBJECT_CLASS_ID, __FILE__);
    objectClass->markInherited();
    return objectClass;
}

qz::script::ScriptClass& IObject::getScriptClass()
{
    static const ScriptNamespace scriptNamespace("engine.base.objectbase");
    static qz::script::ScriptClass scriptClass(scriptNamespace.getParts(), "IObject", nullptr,
                                               &destroyBoundObject<IObject>);
    return scriptClass;
}

bool IObject::registerToLua(qz::script::LuaState* state)
{
    static bool registered = false;
    if (registered)
        return false;
    registered = true;
    ObjectClass::initializeStatic("IObject", 0, IOBJECT_CLASS_ID, __FILE__);
    getStaticObjectClass();
    if (state != nullptr)
    {
        getScriptClass().registerToLua(state->getLuaState());
        bindStaticAccessors<IObject>(state->getLuaState());
    }
    return true;
}

[[maybe_unused]] static const bool s_luaRegistration =
    qz::engine::base::StaticObjectInitializer::getInstance()->addLuaRegistration(&IObject::registerToLua,
                                                                                 IObject::getStaticObjectClass());

} // namespace qz::engine::base::objectbase
