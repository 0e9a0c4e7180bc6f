#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/component/AbstractAreaComponent.h"
#include "qz/engine/component/AbstractAreaHandlingComponent.h"
#include "qz/engine/component/AbstractCollisionComponent.h"
#include "qz/engine/component/AbstractConnectToPathComponent.h"
#include "qz/engine/component/AbstractGameSavePointComponent.h"
#include "qz/engine/component/AbstractInPathComponent.h"
#include "qz/engine/component/AbstractJointComponent.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"
#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace qz::engine::component::test {
namespace {

using base::filter::test::FilterTestInstance;
using base::filter::test::TestInstanceParts;
using base::handle::UH;
using qz::script::test::runChunk;

/// Resets every property of node's class to its default.
void resetAll(base::InstanceBase& node, const base::objectbase::ObjectClass* objectClass)
{
    for (std::int32_t i = 0; i < objectClass->getPropertyCount(); ++i)
        objectClass->getProperty(i)->resetToDefault(&node);
}

/// A collision volume that adds itself to a recording scene while started and enabled.
class RecordingVolume : public TestInstanceParts<AbstractCollisionComponent>
{
public:
    explicit RecordingVolume(std::vector<RecordingVolume*>& volumes) : scene(volumes) {}
    bool rayTrace(const VC3&, const VC3&, float, float& distance) override
    {
        distance = 1.0f;
        return true;
    }
    bool intersectsVolume(const qz::collision::CollisionQueryVolume&) override { return true; }
    void getWorldBounds(VC3&, VC3&) override {}
    bool start() override
    {
        if (!AbstractCollisionComponent::start())
            return false;
        if (isEnabled())
            scene.push_back(this);
        return true;
    }
    void onEnabledChanged() override
    {
        if (isEnabled())
            scene.push_back(this);
        else
            scene.erase(std::remove(scene.begin(), scene.end(), this), scene.end());
    }
    void onPropertyChanged(std::int32_t) override {}

    std::vector<RecordingVolume*>& scene;
};

/// A physics shape: no query ever hits; a change of "Enabled" marks the shape for a rebuild.
class PhysicsShape : public TestInstanceParts<AbstractCollisionComponent>
{
public:
    bool rayTrace(const VC3&, const VC3&, float, float&) override { return false; }
    bool intersectsVolume(const qz::collision::CollisionQueryVolume&) override { return false; }
    void getWorldBounds(VC3&, VC3&) override {}
    void onEnabledChanged() override { ++shapeRebuilds; }
    void onPropertyChanged(std::int32_t) override {}
    int shapeRebuilds = 0;
};

/// A joint that counts its rebuilds and the bodies it joins and leaves.
class CountingJoint : public TestInstanceParts<AbstractJointComponent>
{
public:
    UH getComponent0() const override { return bodies[0]; }
    UH getComponent1() const override { return bodies[1]; }
    void setEnabledImpl(bool value) override
    {
        if (value == enabled)
            return;
        enabled = value;
        ++rebuilds;
    }
    bool isEnabled() const override { return enabled; }
    void setComponent0Impl(UH component) override { setBody(0, component); }
    void setComponent1Impl(UH component) override { setBody(1, component); }
    void onPropertyChanged(std::int32_t) override {}

    void setBody(int side, UH component)
    {
        if (component != bodies[side])
        {
            ++moves;
            bodies[side] = component;
            ++rebuilds;
        }
        ++checks;
    }

    UH bodies[2];
    bool enabled = true;
    int rebuilds = 0;
    int moves = 0;
    int checks = 0;
};

class PlainSavePoint : public TestInstanceParts<AbstractGameSavePointComponent>
{
public:
    void setEnabled(bool value) override { enabled = value; }
    bool isEnabled() const override { return enabled; }
    void onAreaEnter(const AreaEvent&) override {}
    void onAreaExit(const AreaEvent&) override {}
    void onPropertyChanged(std::int32_t) override {}
};

class PlainInPath : public TestInstanceParts<AbstractInPathComponent>
{
public:
    bool isEnabled() const override { return enabled; }
    bool isGoingToEnd() const override { return goingToEnd; }
    std::int32_t getInNode() const override { return inNode; }
    void setEnabledImpl(bool value) override { enabled = value; }
    void setGoingToEndImpl(bool value) override { goingToEnd = value; }
    void setInNodeImpl(std::int32_t value) override { inNode = value; }
    void onPropertyChanged(std::int32_t) override { ++propertyChanges; }
    bool enabled = false;
    bool goingToEnd = false;
    std::int32_t inNode = 7;
    int propertyChanges = 0;
};

class PlainConnectToPath : public TestInstanceParts<AbstractConnectToPathComponent>
{
public:
    bool isEnabled() const override { return flags[0]; }
    bool isForceGravityOff() const override { return flags[1]; }
    bool isLoop() const override { return flags[2]; }
    bool isReverseBack() const override { return flags[3]; }
    float getAcceleration() const override { return values[0]; }
    float getMaxVelocity() const override { return values[1]; }
    bool isUseLinearPath() const override { return flags[4]; }
    bool isUseVelocityDrive() const override { return flags[5]; }
    float getNodeRadius() const override { return values[2]; }
    const UHPropertyArray& getConnectedObjectsArray() const override { return objects; }
    const UHPropertyArray& getPathPointsArray() const override { return points; }
    void setEnabledImpl(bool value) override { flags[0] = value; }
    void setForceGravityOffImpl(bool value) override { flags[1] = value; }
    void setLoopImpl(bool value) override { flags[2] = value; }
    void setReverseBackImpl(bool value) override { flags[3] = value; }
    void setAccelerationImpl(float value) override { values[0] = value; }
    void setMaxVelocityImpl(float value) override { values[1] = value; }
    void setUseLinearPathImpl(bool value) override { flags[4] = value; }
    void setUseVelocityDriveImpl(bool value) override { flags[5] = value; }
    void setNodeRadiusImpl(float value) override { values[2] = value; }
    void setConnectedObjectsArrayImpl(const UHPropertyArray& value) override { objects = value; }
    void setPathPointsArrayImpl(const UHPropertyArray& value) override { points = value; }
    void onPropertyChanged(std::int32_t) override {}

    bool flags[6] = {false, true, false, false, true, true};
    float values[3] = {0.0f, 0.0f, 0.0f};
    UHPropertyArray objects;
    UHPropertyArray points;
};

TEST(SceneAndPathInterfacesTest, EachInterfaceHasItsIdAndLuaClass)
{
    qz::script::LuaState& state = base::objectbase::test::registeredState();
    const struct
    {
        base::objectbase::ObjectClass* objectClass;
        const char* name;
        const char* id;
    } interfaces[] = {
        {AbstractPhysicsComponent::getStaticObjectClass(), "AbstractPhysicsComponent", "APhC"},
        {AbstractAreaComponent::getStaticObjectClass(), "AbstractAreaComponent", "AArC"},
        {AbstractAreaHandlingComponent::getStaticObjectClass(), "AbstractAreaHandlingComponent", "ArHC"},
        {AbstractCollisionComponent::getStaticObjectClass(), "AbstractCollisionComponent", "AClC"},
        {AbstractJointComponent::getStaticObjectClass(), "AbstractJointComponent", "AJoC"},
        {AbstractGameSavePointComponent::getStaticObjectClass(), "AbstractGameSavePointComponent", "AGSP"},
        {AbstractConnectToPathComponent::getStaticObjectClass(), "AbstractConnectToPathComponent", "ACTP"},
        {AbstractInPathComponent::getStaticObjectClass(), "AbstractInPathComponent", "AInP"},
    };
    for (const auto& entry : interfaces)
    {
        const std::uint32_t id = static_cast<std::uint32_t>(static_cast<unsigned char>(entry.id[0])) |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(entry.id[1])) << 8 |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(entry.id[2])) << 16 |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(entry.id[3])) << 24;
        EXPECT_EQ(id, entry.objectClass->getClassId()) << entry.name;
        EXPECT_EQ(3, entry.objectClass->getKind()) << entry.name;
        EXPECT_TRUE(entry.objectClass->isOfClass(base::ComponentBase::getStaticObjectClass())) << entry.name;
        const std::string code = std::string("assert(engine.component.") + entry.name +
                                 ".getStaticObjectClass() ~= nil)";
        EXPECT_EQ("", runChunk(state.getLuaState(), code.c_str())) << entry.name;
    }
}

TEST(CollisionComponentInterfaceTest, EnabledReachesAStartedVolumeOnlyAndPhysicsShapesNeverHit)
{
    std::vector<RecordingVolume*> scene;
    RecordingVolume volume(scene);
    EXPECT_TRUE(volume.isEnabled());

    volume.setEnabled(false);
    volume.setEnabled(true);
    EXPECT_TRUE(scene.empty()) << "not started: only stored";
    volume.setEnabled(false);
    ASSERT_TRUE(volume.start());
    EXPECT_TRUE(scene.empty());
    volume.setEnabled(true);
    EXPECT_EQ(1u, scene.size());
    volume.setEnabled(true);
    EXPECT_EQ(1u, scene.size()) << "an equal value calls nothing";
    volume.setEnabled(false);
    EXPECT_TRUE(scene.empty());

    PhysicsShape shape;
    float distance = 42.0f;
    EXPECT_FALSE(shape.rayTrace({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, distance));
    EXPECT_EQ(42.0f, distance);
    ASSERT_TRUE(shape.start());
    shape.setEnabled(false);
    EXPECT_EQ(1, shape.shapeRebuilds);
}

TEST(JointComponentInterfaceTest, TheSameBodyChangesNothingAndTheSwitchRebuildsOnce)
{
    CountingJoint joint;
    resetAll(joint, AbstractJointComponent::getStaticObjectClass());
    EXPECT_EQ(UH(), joint.getComponent0());
    EXPECT_EQ(UH(), joint.getComponent1());
    EXPECT_TRUE(joint.isEnabled());

    joint.setComponent0(UH(0x20000005u));
    EXPECT_EQ(1, joint.moves);
    joint.setComponent0(joint.getComponent0());
    EXPECT_EQ(1, joint.moves);
    EXPECT_EQ(2, joint.checks);

    joint.rebuilds = 0;
    joint.setEnabled(false);
    joint.setEnabled(false);
    EXPECT_EQ(1, joint.rebuilds);
}

TEST(SavePointAndPathInterfacesTest, NewComponentsReadTheDefaults)
{
    PlainSavePoint savePoint;
    savePoint.setEnabled(false);
    resetAll(savePoint, AbstractGameSavePointComponent::getStaticObjectClass());
    EXPECT_TRUE(savePoint.isEnabled());

    PlainInPath inPath;
    resetAll(inPath, AbstractInPathComponent::getStaticObjectClass());
    EXPECT_TRUE(inPath.isEnabled());
    EXPECT_TRUE(inPath.isGoingToEnd());
    EXPECT_EQ(0, inPath.getInNode());
    inPath.setInNode(-1);
    EXPECT_EQ(-1, inPath.inNode);
    EXPECT_EQ(1, inPath.propertyChanges);

    PlainConnectToPath path;
    resetAll(path, AbstractConnectToPathComponent::getStaticObjectClass());
    EXPECT_TRUE(path.isEnabled());
    EXPECT_FALSE(path.isForceGravityOff());
    EXPECT_TRUE(path.isLoop());
    EXPECT_TRUE(path.isReverseBack());
    EXPECT_EQ(1.0f, path.getAcceleration());
    EXPECT_EQ(5.0f, path.getMaxVelocity());
    EXPECT_FALSE(path.isUseLinearPath());
    EXPECT_FALSE(path.isUseVelocityDrive());
    EXPECT_EQ(5.0f, path.getNodeRadius());
    EXPECT_TRUE(path.getConnectedObjectsArray().isEmpty());
    EXPECT_TRUE(path.getPathPointsArray().isEmpty());
    const base::ObjectProperty* points = AbstractConnectToPathComponent::getStaticObjectClass()->findPropertyByName(
            qz::string::DynamicString("PathPointsArray"));
    ASSERT_NE(nullptr, points);
    EXPECT_TRUE(points->hasFlags(base::ObjectProperty::FLAG_EXCLUDE_FROM_TYPE));
}

TEST(SavePointAndPathInterfacesTest, APathPointArrayFromAScriptIsCopied)
{
    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    PlainConnectToPath path;
    AbstractConnectToPathComponent::getScriptClass().pushBoundObject(L, &path, 0);
    lua_setglobal(L, "testPath");
    EXPECT_EQ("", runChunk(L, R"(
        local points = UHPropertyArray({UH('1'), UH('2')})
        testPath:setPathPointsArray(points)
        points:resize(5)
        assert(testPath:getPathPointsArray():getSize() == 2)
    )"));
    EXPECT_EQ(2u, path.getPathPointsArray().getSize());
    runChunk(L, "testPath = nil; collectgarbage()");
}

} // namespace
} // namespace qz::engine::component::test
