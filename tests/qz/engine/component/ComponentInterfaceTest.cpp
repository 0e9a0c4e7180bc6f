#include "qz/engine/component/ComponentInterface.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/AbstractAIHelperComponent.h"
#include "qz/engine/component/AbstractRenderComponent.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "ComponentInterfaceTestClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::component::test {
namespace {

using base::ComponentBase;
using base::objectbase::ObjectClass;
using qz::script::test::runChunk;

/// The registered state with a plain and a const reference to one test component as the
/// globals "gate" and "constGate".
class ComponentInterfaceTest : public ::testing::Test
{
protected:
    ComponentInterfaceTest()
    {
        FrameTestInterface::getScriptClass().pushBoundObject(L, &gate, 0);
        lua_setglobal(L, "gate");
        FrameTestInterface::getScriptClass().pushBoundObject(L, &gate, qz::script::BOUND_OBJECT_CONST);
        lua_setglobal(L, "constGate");
    }
    ~ComponentInterfaceTest() override { runChunk(L, "gate = nil; constGate = nil; collectgarbage()"); }

    /// The error of code, or "" when it ran.
    std::string errorOf(const char* code) { return runChunk(L, code); }
    /// Whether code failed with an error ending in text.
    static bool endsWith(const std::string& error, const std::string& text)
    {
        return qz::script::test::endsWith(error, text);
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    FrameTestComponent gate;
};

TEST_F(ComponentInterfaceTest, StaticFunctionsGiveTheOneClassRecordAndTheId)
{
    ObjectClass* objectClass = AbstractAIHelperComponent::getStaticObjectClass();
    EXPECT_EQ(objectClass, AbstractAIHelperComponent::getStaticObjectClass());
    EXPECT_EQ(objectClass, ObjectClass::findByClassId(0x43484141u));
    EXPECT_EQ(3, objectClass->getKind());

    EXPECT_EQ("", errorOf(R"(
        local C = engine.component.AbstractAIHelperComponent
        assert(C.getStaticObjectClass() == C.getStaticObjectClass())
    )"));
    ASSERT_EQ(0, luaL_dostring(L, "return engine.component.AbstractAIHelperComponent.getStaticClassId()"));
    qz::script::BoundObject* classId = qz::script::toBoundObject(L, -1);
    ASSERT_NE(nullptr, classId);
    EXPECT_EQ(0x43484141u, *static_cast<std::uint32_t*>(classId->object)); // 'AAHC'
    lua_pop(L, 1);
    EXPECT_TRUE(endsWith(errorOf("engine.component.AbstractAIHelperComponent.getStaticObjectClass(1)"),
                         "Function engine.component.AbstractAIHelperComponent.getStaticObjectClass expects 0 "
                         "arguments, received 1."))
        << errorOf("engine.component.AbstractAIHelperComponent.getStaticObjectClass(1)");
}

TEST_F(ComponentInterfaceTest, ArgumentsAreReadBeforeTheObjectAndConstObjectsOnlyReachConstMethods)
{
    const char* const prefix = "Function engine.component.FrameTestInterface.";
    const struct
    {
        const char* code;
        std::string error;
    } cases[] = {
        {"engine.component.FrameTestInterface.push(nil, 'x', 1)",
         std::string(prefix) + "push argument 1 is of invalid type 'string'."},
        {"engine.component.FrameTestInterface.weigh(nil, {}, 1)",
         std::string(prefix) + "weigh argument 1 is of invalid type 'table'."},
        {"engine.component.FrameTestInterface.push(nil, 1, 2)",
         std::string(prefix) + "push called for object of invalid type. Object must not be const."},
        {"engine.component.FrameTestInterface.weigh(nil, 1, 2)",
         std::string(prefix) + "weigh called for object of invalid type."},
        {"constGate:push(1, 2)", std::string(prefix) + "push called for object of invalid type. Object must not be const."},
        {"gate:push(1)", std::string(prefix) + "push expects 2 arguments, received 1."},
        {"gate:weigh(engine.component.FrameTestInterface.getStaticObjectClass(), 1)",
         std::string(prefix) + "weigh argument 1 is of invalid type 'ObjectClass'."},
    };
    for (const auto& c : cases)
    {
        const std::string error = errorOf(c.code);
        EXPECT_TRUE(endsWith(error, c.error)) << c.code << ": " << error;
    }
    EXPECT_EQ(1.5f, gate.getSpeed());

    // The const method runs for both forms and reaches the concrete override.
    EXPECT_EQ("", errorOf("assert(constGate:weigh(2, 3) == 7); assert(gate:weigh(2, 3) == 7)"));
    EXPECT_EQ("", errorOf("gate:push(1, 0.5)"));
    EXPECT_EQ(3.0f, gate.getSpeed());
}

TEST_F(ComponentInterfaceTest, PropertiesFollowTheInheritedOnesAndEnumsReadOnlyNamedValues)
{
    ObjectClass* objectClass = FrameTestInterface::getStaticObjectClass();
    const std::int32_t inherited = AbstractGameplayComponent::getStaticObjectClass()->getPropertyCount();
    EXPECT_EQ(inherited, ComponentBase::getStaticObjectClass()->getPropertyCount());
    EXPECT_EQ(inherited, objectClass->findPropertyIndexByName("Speed"));
    EXPECT_EQ(inherited + 1, objectClass->findPropertyIndexByName("Mode"));
    EXPECT_EQ(inherited + 2, objectClass->getPropertyCount());

    EXPECT_EQ("", errorOf(R"(
        local M = engine.component.FrameTestInterface
        assert(gate:getSpeed() == 1.5)
        assert(gate:getMode() == M.ModeStill)
        gate:setMode(M.ModeRun)
        assert(M.Mode(2.7) == M.ModeRun and M.Mode(2.7):toInt() == 2)
        assert(tostring(M.ModeWalk) == "engine.component.FrameTestInterface.ModeWalk")
    )"));
    EXPECT_EQ(FrameTestInterface::Mode::ModeRun, gate.getMode());
    EXPECT_NE("", errorOf("engine.component.FrameTestInterface.Mode('x')"));
    EXPECT_NE("", errorOf("engine.component.FrameTestInterface.Mode(1, 2)"));

    // A field outside the named values reads nil and is never looked up in the names.
    for (std::int32_t value : {3, 7, -1, 0x7fffffff})
    {
        gate.setMode(static_cast<FrameTestInterface::Mode>(value));
        EXPECT_EQ("", errorOf("assert(gate:getMode() == nil)")) << value;
    }
}

TEST_F(ComponentInterfaceTest, IsOfClassAnswersForItselfAndItsAncestorsOnly)
{
    EXPECT_TRUE(gate.isOfClass(FrameTestInterface::getStaticObjectClass()));
    EXPECT_TRUE(gate.isOfClass(AbstractGameplayComponent::getStaticObjectClass()));
    EXPECT_TRUE(gate.isOfClass(ComponentBase::getStaticObjectClass()));
    EXPECT_FALSE(gate.isOfClass(AbstractAIHelperComponent::getStaticObjectClass()));

    ObjectClass* render = AbstractRenderComponent::getStaticObjectClass();
    EXPECT_TRUE(render->isOfClass(ComponentBase::getStaticObjectClass()));
    EXPECT_FALSE(render->isOfClass(FrameTestInterface::getStaticObjectClass()));
    EXPECT_FALSE(ComponentBase::getStaticObjectClass()->isOfClass(render));
}

} // namespace
} // namespace qz::engine::component::test
