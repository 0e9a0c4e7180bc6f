#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/script/LuaArguments.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include "../../../script/LuaTestSupport.h"
#include "TypeManagerTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::script::test::endsWith;
using qz::script::test::runChunk;
using qz::string::DynamicString;
using typebase::TypeBase;

class TypeBaseScriptFunctionsTest : public ::testing::Test
{
protected:
    TypeBaseScriptFunctionsTest()
    {
        a = types.manager.createStaticType(TestComponentA::getStaticObjectClass(), false);
        b = types.manager.createStaticType(TestComponentB::getStaticObjectClass(), false);
        TypeBase* base = types.manager.createStaticType(TestNamedInstance::getStaticObjectClass(), false);
        crate = types.manager.inheritNewType(DynamicString("Crate"), base, false);
        crate->addComponentType(a->getUnifiedHandle());
        small = types.manager.inheritNewType(DynamicString("SmallCrate"), crate, false);
        crate->getScriptObject(L).push(L);
        lua_setglobal(L, "crate");
        small->getScriptObject(L).push(L);
        lua_setglobal(L, "small");
        qz::script::pushUHCopy(L, a->getUnifiedHandle());
        lua_setglobal(L, "aType");
        qz::script::pushUHCopy(L, b->getUnifiedHandle());
        lua_setglobal(L, "bType");
    }
    ~TypeBaseScriptFunctionsTest() override
    {
        runChunk(L, "crate = nil; small = nil; aType = nil; bType = nil; collectgarbage()");
    }

    TypeManagerTestWorld types;
    lua_State* L = types.world.env->luaState->getLuaState();
    TypeBase* a = nullptr;
    TypeBase* b = nullptr;
    TypeBase* crate = nullptr;
    TypeBase* small = nullptr;
};

TEST_F(TypeBaseScriptFunctionsTest, TypeFunctionsFromScripts)
{
    EXPECT_EQ("", runChunk(L, R"(
        assert(crate:getNumChildren() == 1)
        assert(crate:getChild(0) == small and crate:getChild(1) == nil and crate:getChild(-1) == nil)
        assert(small:getParentType() == crate)
        assert(crate:addComponentType(aType) == false)
        assert(crate:addComponentType(bType) == true)
        assert(small:findComponentType(bType) == true)
        assert(crate:getNumComponentTypes() == 2)
        assert(crate:getComponentType(1) == bType)
        assert(crate:removeComponentType(bType) == true)
        assert(small:doesInheritType(crate) and small:doesInheritTypeByName("Crate"))
        crate:raiseMetaFlag("Heavy")
        assert(crate:isMetaFlagSet("Heavy") == false)
        assert(crate:getCreatedInstance(3) == nil)
        assert(crate:getConflictingComponentType(crate:getComponentType(5), 0) == nil)
        assert(crate:isStaticType() == false and crate:isAbstractType() == false)
        crate:requestResave()
        assert(crate:isScriptDirty() and crate:areAllChildScriptsDirty())
        crate:setScriptNotDirty()
        assert(not crate:isScriptDirty())
    )"));
    // A GUID queued by script is applied at the next resolution only.
    qz::script::pushAdoptedObject(L, new GUID(b->getGUID()), qz::script::getScriptClass<GUID>());
    lua_setglobal(L, "bGUID");
    EXPECT_EQ("", runChunk(L, "small:addComponentTypeGUID(bGUID); bGUID = nil"));
    EXPECT_FALSE(small->findComponentType(b->getUnifiedHandle()));
    small->resolveGUIDs();
    EXPECT_TRUE(small->findComponentType(b->getUnifiedHandle()));

    const std::string text = runChunk(L, "crate:getChild()");
    EXPECT_TRUE(endsWith(text, "Function engine.base.typebase.TypeBase.getChild expects 1 arguments, received 0."))
        << text;
}

} // namespace
} // namespace qz::engine::base::test
