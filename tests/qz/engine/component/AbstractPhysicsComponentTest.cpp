#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/MassInfo.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "PhysicsTestBody.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <sstream>
#include <string>

namespace qz::engine::component::test {
namespace {

using base::EnumType;
using base::objectbase::ObjectClass;
using qz::script::test::runChunk;
using P = AbstractPhysicsComponent;

/// The registered state with a plain and a const reference to one stand-in body as the
/// globals "body" and "constBody". The process-wide names of the renamable enums are put
/// back to their defaults at the end.
class AbstractPhysicsComponentTest : public ::testing::Test
{
protected:
    AbstractPhysicsComponentTest()
    {
        P::getScriptClass().pushBoundObject(L, &body, 0);
        lua_setglobal(L, "body");
        P::getScriptClass().pushBoundObject(L, &body, qz::script::BOUND_OBJECT_CONST);
        lua_setglobal(L, "constBody");
    }
    ~AbstractPhysicsComponentTest() override
    {
        restoreNames("CollisionGroup", "CollisionGroup", 0, "CollisionGroupDisabled");
        restoreNames("DominanceGroup", "DominanceGroup", 0, nullptr);
        restoreNames("Mass", "MassUndefined", 1, nullptr);
        runChunk(L, "body = nil; constBody = nil; collectgarbage()");
    }

    void restoreNames(const char* enumName, const char* prefix, int first, const char* last)
    {
        std::string code = "local t = {}\n";
        for (int i = 0; i < 32; ++i)
        {
            const std::string name = (i == 31 && last != nullptr) ? last : prefix + std::to_string(i + first);
            code += "t['" + name + "'] = " + std::to_string(i) + "\n";
        }
        code += std::string("engine.component.AbstractPhysicsComponent.") + enumName + ".rename(t)";
        EXPECT_EQ("", runChunk(L, code.c_str()));
    }

    std::string errorOf(const char* code) { return runChunk(L, code); }
    static bool endsWith(const std::string& error, const std::string& text)
    {
        return qz::script::test::endsWith(error, text);
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    PhysicsTestBody body;
};

template <typename E>
std::string nameOf(std::int32_t value)
{
    std::ostringstream out;
    EnumType<E>::writeName(out, value);
    return out.str();
}

TEST_F(AbstractPhysicsComponentTest, EnumerationsNameTheirValuesAndLookUpExactNames)
{
    EXPECT_EQ(3, EnumType<P::ActorType>::getInfo().getCount());
    EXPECT_EQ(6, EnumType<P::ForceMode>::getInfo().getCount());
    EXPECT_EQ(5, EnumType<P::Containment>::getInfo().getCount());
    EXPECT_EQ(P::CollisionGroupDisabled, P::getCollisionGroupFromName("CollisionGroupDisabled"));
    EXPECT_EQ(P::CollisionGroup(30), P::getCollisionGroupFromName("CollisionGroup30"));
    EXPECT_EQ(P::CollisionGroup0, P::getCollisionGroupFromName("collisiongroup3"));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.DominanceGroup31", nameOf<P::DominanceGroup>(31));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.MassUndefined32", nameOf<P::Mass>(31));
    EXPECT_EQ("", errorOf(R"(
        local C = engine.component.AbstractPhysicsComponent
        assert(C.ForceModeImpulse:toInt() == 1)
        assert(C.ContainmentLarge:toInt() == 4)
        assert(C.MassUndefined32:toInt() == 31)
        assert(C.CollisionGroupDisabled:toInt() == 31)
    )"));
}

TEST_F(AbstractPhysicsComponentTest, RenameReplacesTheNamesAndTheConstantsAndRepeatsCleanly)
{
    EXPECT_TRUE(endsWith(errorOf("engine.component.AbstractPhysicsComponent.CollisionGroup.rename({}, 1)"),
                         "expects 1 arguments, received 2."));
    EXPECT_TRUE(endsWith(errorOf("engine.component.AbstractPhysicsComponent.Mass.rename()"),
                         "expects 1 arguments, received 0."));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.CollisionGroup2", nameOf<P::CollisionGroup>(2));

    // Renamed over and over: each call clears the constants of the names the last one gave.
    for (int round = 0; round < 5; ++round)
    {
        EXPECT_EQ("", errorOf(R"(
            local G = engine.component.AbstractPhysicsComponent.CollisionGroup
            G.rename({Player = 1, World = 0, Fraction = 2.9, [7] = 3, Bad = 32, Neg = -1, Text = "4"})
        )"));
    }
    EXPECT_EQ("", errorOf(R"(
        local C = engine.component.AbstractPhysicsComponent
        assert(C.Player:toInt() == 1 and C.World:toInt() == 0 and C.Fraction:toInt() == 2)
        assert(C.CollisionGroup2 == nil and C.CollisionGroupDisabled == nil)
        assert(C.Bad == nil and C.Neg == nil and C.Text == nil)
    )"));
    EXPECT_EQ(P::CollisionGroup(1), P::getCollisionGroupFromName("Player"));
    EXPECT_EQ(P::CollisionGroup0, P::getCollisionGroupFromName("CollisionGroup2"));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.Fraction", nameOf<P::CollisionGroup>(2));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.", nameOf<P::CollisionGroup>(5));

    // The three small enums keep their names.
    EXPECT_EQ("", errorOf(R"(
        local C = engine.component.AbstractPhysicsComponent
        C.ActorType.rename({Moving = 0})
        assert(C.Moving == nil and C.ActorTypeDynamic:toInt() == 0)
    )"));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.ActorTypeKinematic", nameOf<P::ActorType>(2));

    EXPECT_EQ("", errorOf("engine.component.AbstractPhysicsComponent.Mass.rename({Heavy = 31})"));
    EXPECT_EQ("engine.component.AbstractPhysicsComponent.Heavy", nameOf<P::Mass>(31));
}

TEST(MassInfoTest, ClassMassesStartAtZeroAndFallBackToTheDefault)
{
    MassInfo info;
    EXPECT_EQ(0.0f, info.getClassMass(5));
    EXPECT_EQ(MassInfo::DefaultClassMass, info.getClassMass(32));
    EXPECT_EQ(MassInfo::DefaultClassMass, info.getClassMass(-1));
    info.setClassMass(10.0f, 40);
    EXPECT_TRUE(info.isInitialized());
    for (std::int32_t i = 0; i < 32; ++i)
        EXPECT_EQ(0.001f, info.getClassMass(i)) << i;
    info.setClassMass(-3.0f, 2);
    info.setClassMass(0.0f, 3);
    info.setClassMass(7.5f, 4);
    EXPECT_EQ(0.001f, info.getClassMass(2));
    EXPECT_EQ(0.001f, info.getClassMass(3));
    EXPECT_EQ(7.5f, info.getClassMass(4));
    EXPECT_EQ(MassInfo::getInstance(), MassInfo::getInstance());
}

TEST_F(AbstractPhysicsComponentTest, PropertiesHaveTheirDefaultsAndGuardedWrites)
{
    ObjectClass* objectClass = P::getStaticObjectClass();
    EXPECT_EQ(29, objectClass->getPropertyCount() - base::ComponentBase::getStaticObjectClass()->getPropertyCount());
    // A fresh body's own fields.
    EXPECT_EQ(0.05f, body.getAngularDamping());
    EXPECT_EQ(0, body.getSleepingBeforeDeactivation());
    EXPECT_EQ(1.0f, body.getRotationOffset().w);
    for (std::int32_t i = 0; i < objectClass->getPropertyCount(); ++i)
        objectClass->getProperty(i)->resetToDefault(&body);
    EXPECT_EQ(P::DominanceGroup15, body.getDominanceGroup());
    EXPECT_EQ(P::ContainmentAutoFit, body.getContainment());
    EXPECT_EQ(4, body.getSolverIterationCount());
    EXPECT_EQ(1, body.getVelocitySolverIterationCount());
    EXPECT_EQ(0.05f, body.getAngularDamping());
    EXPECT_EQ(-1, body.getSleepingBeforeDeactivation()); // 255 as a byte
    EXPECT_EQ(0.0f, body.getRotationOffset().x);
    EXPECT_EQ(1.0f, body.getRotationOffset().w);
    EXPECT_EQ(P::ActorTypeDynamic, body.getActorType());

    body.enabledChanges = 0;
    body.setEnabled(true);
    EXPECT_EQ(0, body.enabledChanges);
    body.setEnabled(false);
    EXPECT_EQ(1, body.enabledChanges);
    EXPECT_FALSE(body.isEnabled());

    body.dampingChanges = 0;
    body.setLinearDamping(0.5f);
    EXPECT_EQ(1, body.dampingChanges);
    body.refuseDamping = true;
    body.setLinearDamping(0.75f);
    EXPECT_EQ(0.5f, body.getLinearDamping());
    EXPECT_EQ(1, body.dampingChanges);

    // Cached setters reach the implementation through the property and tell the owner.
    const int changes = body.propertyChanges;
    body.setDominanceGroup(P::DominanceGroup(3));
    body.setSleepingBeforeDeactivation(-1);
    EXPECT_EQ(P::DominanceGroup(3), body.dominanceGroup);
    EXPECT_EQ(changes + 2, body.propertyChanges);
    EXPECT_EQ("", errorOf("assert(body:getSleepingBeforeDeactivation() ~= nil); body:setSolverIterationCount(9)"));
    EXPECT_EQ(9, body.solverIterations);
}

TEST_F(AbstractPhysicsComponentTest, LuaFunctionsCheckCountArgumentsAndObject)
{
    const std::string prefix = "Function engine.component.AbstractPhysicsComponent.";
    const struct
    {
        const char* code;
        std::string error;
    } cases[] = {
        {"body:addForce(VC3(1, 2, 3))", prefix + "addForce expects 2 arguments, received 1."},
        {"body:addForce(VC3(1, 2, 3), 1)", prefix + "addForce argument 2 is of invalid type 'number'."},
        {"constBody:setPosition(VC3(1, 2, 3))",
         prefix + "setPosition called for object of invalid type. Object must not be const."},
        {"constBody:addTorque(VC3(), engine.component.AbstractPhysicsComponent.ForceModeForce)",
         prefix + "addTorque called for object of invalid type. Object must not be const."},
    };
    for (const auto& c : cases)
    {
        const std::string error = errorOf(c.code);
        EXPECT_TRUE(endsWith(error, c.error)) << c.code << ": " << error;
    }
    EXPECT_TRUE(body.forces.empty());
    EXPECT_EQ("", errorOf(R"(
        local C = engine.component.AbstractPhysicsComponent
        body:addForce(VC3(1, 2, 3), C.ForceModeImpulse)
        body:setPosition(VC3(4, 5, 6))
        local p = constBody:getPosition()
        assert(p.x == 4 and p.z == 6)
        p.x = 40
        assert(body:getPosition().x == 4)
        body:setActorType(C.ActorTypeKinematic)
        assert(not body:isStatic() and not constBody:isDynamic())
        body:ignoreCollisionWithUH(UH_NONE, nil)
    )"));
    ASSERT_EQ(1u, body.forces.size());
    EXPECT_EQ(P::ForceModeImpulse, body.forces[0].mode);
    EXPECT_EQ(2.0f, body.forces[0].value.y);
    EXPECT_EQ(4.0f, body.position.x);
    EXPECT_FALSE(body.isDynamic());
    EXPECT_FALSE(body.isStatic());
    EXPECT_FALSE(body.ignored);
}

} // namespace
} // namespace qz::engine::component::test
